#include "game/net/TestDown.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Ping.h"
#include "engine/ui/Text.h"
#include "game/config/BaseData.h"
#include "game/net/AssetDownload.h"
#include "game/net/DownloadMgr.h"
#include "game/sdk/SDKMgr.h"

namespace game {

TestDown::TestDown() = default;
TestDown::~TestDown() = default;

void TestDown::Reflect(engine::TypeBuilder<TestDown>& builder)
{
    builder.Field("m_ProgressText", &TestDown::m_ProgressText);
}

void TestDown::Start()
{
    if (SDKMgr::testData && !DownloadMgr::DownloadBaseUrl().empty()) {
        m_Ping = std::make_unique<engine::Ping>(DownloadMgr::DownloadBaseUrl());
    }
    StartCoroutine(CheckAssets());
}

void TestDown::Update()
{
    if (!m_ProgressText || !AssetDownload::HasInstance()) {
        return;
    }
    const std::string& line = AssetDownload::Instance().ProgressText();
    if (!line.empty() && m_ProgressText->text() != line) {
        m_ProgressText->SetText(line);
    }
}

engine::Coroutine TestDown::CheckAssets()
{
    co_await engine::NextFrame{};
    if (!SDKMgr::testData) {
        engine::SceneManager::LoadScene(kLoginScene);
        co_return;
    }
    bool reached = false;
    engine::Coroutine ping = WaitForPing(reached);
    co_await std::move(ping);
    if (!reached) {
        std::string why = m_Ping ? m_Ping->Error() : std::string("the setting assetServer is empty");
        GoOnWithPackagedData("the asset server " + DownloadMgr::DownloadBaseUrl() + " is not reached (" +
                             (why.empty() ? std::string("no answer") : why) + ")");
        co_return;
    }
    DownloadMgr::Instance().InitStreamingAssets(&TestDown::OnSyncComplete, &TestDown::OnSyncFailed);
}

engine::Coroutine TestDown::WaitForPing(bool& reached)
{
    if (!m_Ping) {
        co_return;
    }
    const float giveUp = engine::Time::RealtimeSinceStartup() + kPingWaitSeconds;
    while (!m_Ping->IsDone() && engine::Time::RealtimeSinceStartup() < giveUp) {
        co_await engine::NextFrame{};
    }
    reached = m_Ping->IsDone() && m_Ping->Milliseconds() >= 0;
}

void TestDown::OnSyncComplete()
{
    engine::Log::Info("asset sync done: the tables are read from " +
                      DownloadMgr::Instance().LocaFilePath().string());
    BaseData::SetTestDataFolder(DownloadMgr::Instance().LocaFilePath());
    engine::SceneManager::LoadScene(kLoginScene);
}

void TestDown::OnSyncFailed(const std::string& reason)
{
    GoOnWithPackagedData("the asset sync failed (" + reason + ")");
}

void TestDown::GoOnWithPackagedData(const std::string& why)
{
    engine::Log::Error(why + "; going on to the login scene with the packaged tables");
    SDKMgr::testData = false;
    BaseData::SetTestDataFolder(std::nullopt);
    engine::SceneManager::LoadScene(kLoginScene);
}

} // namespace game
