#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/system/Settings.h"
#include "game/model/UtilTools.h"
#include "game/net/DownloadDataEntity.h"
#include "game/net/DownloadMgr.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "support/TestSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace download_test {

// A version file line for `bytes` stored at `path`.
inline std::string Line(const std::string& path, const std::string& bytes, bool firstInstall = true)
{
    return game::DownloadDataEntity{path, game::UtilTools::Md5Hex(bytes), static_cast<int>(bytes.size()),
                                    firstInstall}
               .ToLine() +
           "\n";
}

// A sync set up from scratch: an empty data folder, an assets folder (its AssetBundles/ holds the shipped
// files), an asset server that serves Server() at "/QZGame/", the setting `assetServer` pointing at it and a
// fresh DownloadMgr. The runtime ends before the manager is reset.
class SyncFixture
{
public:
    SyncFixture()
    {
        testing_support::InstallSettings(R"({"assetServer": ")" + m_Server.BaseUrl() + R"(/"})");
        engine::Application::SetPersistentDataPath(m_Data.Path());
        engine::Resources::SetRoot(m_Assets.Path());
        m_Server.ServeFolder("/QZGame/", (m_ServerFiles.Path() / "QZGame").string());
        game::DownloadMgr::ResetInstanceForTests();
        m_Runtime.emplace();
    }
    ~SyncFixture()
    {
        m_Runtime.reset();
        game::DownloadMgr::ResetInstanceForTests();
        engine::Resources::Reset();
        engine::Application::SetPersistentDataPath({});
        engine::Settings::Install(std::make_unique<engine::Settings>());
    }
    SyncFixture(const SyncFixture&) = delete;
    SyncFixture& operator=(const SyncFixture&) = delete;

    const testing_support::TempFolder& Data() const { return m_Data; }
    // The sync's own folder in the data folder, where every synchronised file lands.
    std::filesystem::path Local() const { return m_Data.Path() / game::DownloadMgr::kDownloadFolder; }
    // Writes a file below the sync's folder, as an earlier sync left it.
    void WriteLocal(const std::string& relative, const std::string& bytes) const
    {
        m_Data.Write(std::string(game::DownloadMgr::kDownloadFolder) + "/" + relative, bytes);
    }
    // Files below "AssetBundles/" of the assets folder.
    void Ship(const std::string& relative, const std::string& bytes) const
    {
        m_Assets.Write("AssetBundles/" + relative, bytes);
    }
    // Files of the packaged assets (the packaged tables are "Datas/<name>").
    void Package(const std::string& relative, const std::string& bytes) const
    {
        m_Assets.Write(relative, bytes);
    }
    // Files the server has below "QZGame/".
    void Serve(const std::string& relative, const std::string& bytes) const
    {
        m_ServerFiles.Write("QZGame/" + relative, bytes);
    }
    testing_support::LocalHttpServer& Server() { return m_Server; }
    testing_support::TestRuntime& Runtime() { return *m_Runtime; }
    // A file below the sync's folder.
    std::string DataFile(const std::string& relative) const
    {
        auto path = Local() / relative;
        return std::filesystem::exists(path) ? testing_support::ReadBytes(path) : std::string("<missing>");
    }

    // Starts the sync and runs frames until it completed or failed (at most a few real seconds).
    void Sync()
    {
        const int completedBefore = m_Completed;
        m_Failure.reset();
        game::DownloadMgr::Instance().InitStreamingAssets(
            [this] { ++m_Completed; }, [this](const std::string& reason) { m_Failure = reason; });
        RunUntil([&] { return m_Completed > completedBefore || m_Failure.has_value(); });
    }
    // Frames until `done` holds or the server's answers had twenty real seconds to come; returns whether it
    // held.
    bool RunUntil(const std::function<bool()>& done) { return m_Runtime->RunUntilReal(done); }

    int m_Completed = 0;
    std::optional<std::string> m_Failure;

private:
    testing_support::TempFolder m_Data;
    testing_support::TempFolder m_Assets;
    testing_support::TempFolder m_ServerFiles;
    testing_support::LocalHttpServer m_Server;
    std::optional<testing_support::TestRuntime> m_Runtime;
};

} // namespace download_test
