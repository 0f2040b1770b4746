#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

#include <memory>
#include <string>

namespace engine {
class Ping;
class Text;
} // namespace engine

namespace game {

// The first scene's asset check. With the development switch `SDKMgr::testData` off it loads the login
// scene on the next frame. With it on it pings the asset server (setting `assetServer`) and, once the
// server answers, synchronises the data files with it (DownloadMgr) and then loads the login scene, whose
// tables are read from the data folder from then on. An unreachable server or a failed sync is logged,
// the switch goes off and the login scene follows with the packaged tables.
class TestDown : public engine::Component
{
public:
    static constexpr const char* kLoginScene = "LoginScene";
    // Real seconds the asset server has to answer the ping.
    static constexpr float kPingWaitSeconds = 2.0f;

    TestDown();
    ~TestDown() override;
    TestDown(const TestDown&) = delete;
    TestDown& operator=(const TestDown&) = delete;

    static void Reflect(engine::TypeBuilder<TestDown>& builder);

    // Scene-set and optional: a text that shows the download progress line while files are fetched.
    engine::Ref<engine::Text> m_ProgressText;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine CheckAssets();
    // Whether the ping reached the server, waiting for it at most kPingWaitSeconds.
    engine::Coroutine WaitForPing(bool& reached);
    static void OnSyncComplete();
    static void OnSyncFailed(const std::string& reason);
    // Development data off: the packaged tables are read, and the login scene follows.
    static void GoOnWithPackagedData(const std::string& why);

    std::unique_ptr<engine::Ping> m_Ping;
};

} // namespace game
