#include "DownloadTestSupport.h"
#include "engine/core/Log.h"
#include "game/net/AssetDownload.h"

#include <filesystem>
#include <gtest/gtest.h>

using download_test::Line;
using download_test::SyncFixture;
using game::AssetDownload;

namespace fs = std::filesystem;

namespace {

// No temporary file of an atomic write is left anywhere below `folder`.
bool NoTemporaryFiles(const fs::path& folder)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".download") {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(DownloadSync, ShippedFilesAreCopiedThenMissingFirstInstallFilesFetched)
{
    SyncFixture sync;
    sync.Ship("Datas/Shipped.txt", "shipped");
    sync.Ship("VersionFile.txt", Line("Datas/Shipped.txt", "shipped"));
    sync.Serve("VersionFile.txt", Line("Datas/Shipped.txt", "shipped") + Line("Datas/New.txt", "new table") +
                                      Line("Datas/Later.txt", "later", false) +
                                      Line("Sub/Deep/x.txt", "deep"));
    sync.Serve("Datas/Shipped.txt", "not this one");
    sync.Serve("Datas/New.txt", "new table");
    sync.Serve("Datas/Later.txt", "later");
    sync.Serve("Sub/Deep/x.txt", "deep");

    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(sync.m_Completed, 1);
    EXPECT_EQ(sync.DataFile("Datas/Shipped.txt"), "shipped");
    EXPECT_EQ(sync.DataFile("Datas/New.txt"), "new table");
    EXPECT_EQ(sync.DataFile("Sub/Deep/x.txt"), "deep");
    EXPECT_EQ(sync.DataFile("Datas/Later.txt"), "<missing>");
    EXPECT_TRUE(sync.Server().RequestsTo("/QZGame/Datas/Shipped.txt").empty());
    // The copied version file, then each fetched file as it came in.
    EXPECT_EQ(sync.DataFile("VersionFile.txt"), Line("Datas/Shipped.txt", "shipped") +
                                                    Line("Datas/New.txt", "new table") +
                                                    Line("Sub/Deep/x.txt", "deep"));
    EXPECT_EQ(AssetDownload::Instance().ProgressText(), "正在下载2/2 100%");
    EXPECT_TRUE(NoTemporaryFiles(sync.Data().Path()));
}

TEST(DownloadSync, ALaterSyncFetchesOnlyChangedFilesAndAMatchingOneCompletesAtOnce)
{
    SyncFixture sync;
    sync.WriteLocal("Datas/A.txt", "old a");
    sync.WriteLocal("Datas/B.txt", "b");
    // B's MD5 differs from the server's only in letter case: it is fetched again.
    std::string lowerB = Line("Datas/B.txt", "b");
    for (char& c : lowerB) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    sync.WriteLocal("VersionFile.txt", Line("Datas/A.txt", "old a") + lowerB);
    sync.Serve("VersionFile.txt", Line("Datas/A.txt", "new a") + Line("Datas/B.txt", "b"));
    sync.Serve("Datas/A.txt", "new a");
    sync.Serve("Datas/B.txt", "b");

    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(sync.DataFile("Datas/A.txt"), "new a");
    EXPECT_EQ(sync.Server().RequestsTo("/QZGame/Datas/").size(), 2u);
    EXPECT_EQ(sync.DataFile("VersionFile.txt"), Line("Datas/A.txt", "new a") + Line("Datas/B.txt", "b"));

    // Now the local list matches: nothing is fetched and the sync completes before any download.
    sync.Server().ClearRequests();
    sync.Sync();
    EXPECT_EQ(sync.m_Completed, 2);
    EXPECT_TRUE(sync.Server().RequestsTo("/QZGame/Datas/").empty());
}

TEST(DownloadSync, ASecondSyncOfTheRunThatFetchesFilesCompletesToo)
{
    SyncFixture sync;
    sync.Serve("VersionFile.txt", Line("Datas/A.txt", "a1"));
    sync.Serve("Datas/A.txt", "a1");
    sync.Sync();
    ASSERT_EQ(sync.m_Completed, 1);

    sync.Serve("VersionFile.txt", Line("Datas/A.txt", "a2") + Line("Datas/B.txt", "b"));
    sync.Serve("Datas/A.txt", "a2");
    sync.Serve("Datas/B.txt", "b");
    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(sync.m_Completed, 2);
    EXPECT_EQ(sync.DataFile("Datas/A.txt"), "a2");
    EXPECT_EQ(sync.DataFile("Datas/B.txt"), "b");
    EXPECT_EQ(AssetDownload::Instance().ProgressText(), "正在下载3/3 100%");
}

TEST(DownloadSync, VersionFilesThatStartWithAByteOrderMarkNameTheirFirstFile)
{
    SyncFixture sync;
    const std::string bom = "\xEF\xBB\xBF";
    sync.Ship("Datas/Shipped.txt", "shipped");
    sync.Ship("VersionFile.txt", bom + Line("Datas/Shipped.txt", "shipped"));
    sync.Serve("VersionFile.txt", bom + Line("Datas/New.txt", "new") + Line("Datas/Shipped.txt", "shipped"));
    sync.Serve("Datas/New.txt", "new");

    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(sync.DataFile("Datas/Shipped.txt"), "shipped");
    EXPECT_EQ(sync.DataFile("Datas/New.txt"), "new");
    EXPECT_EQ(sync.DataFile("VersionFile.txt"),
              Line("Datas/Shipped.txt", "shipped") + Line("Datas/New.txt", "new"));
}

TEST(DownloadSync, PathsOutsideTheDataFolderAreRefusedAndTheRestSyncs)
{
    SyncFixture sync;
    engine::LogCapture log;
    const fs::path escape =
        sync.Data().Path().parent_path() / (sync.Data().Path().filename().string() + "-x");
    sync.Ship("VersionFile.txt", Line("../" + escape.filename().string(), "shipped"));
    sync.Serve("VersionFile.txt", Line("../" + escape.filename().string(), "up") +
                                      Line(escape.string(), "absolute") + Line("Datas/Ok.txt", "ok"));
    sync.Serve("Datas/Ok.txt", "ok");

    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(sync.m_Completed, 1);
    EXPECT_EQ(sync.DataFile("Datas/Ok.txt"), "ok");
    EXPECT_FALSE(fs::exists(escape));
    EXPECT_TRUE(log.Contains("contains \"..\"")) << log.Text();
    EXPECT_TRUE(log.Contains("is absolute")) << log.Text();
    EXPECT_EQ(sync.Server().RequestsTo("/QZGame/Datas/").size(), 1u);
}

TEST(DownloadSync, FilesLandInTheSyncsOwnFolderAndNeverOnWhatTheProgramKeeps)
{
    SyncFixture sync;
    sync.Data().Write("prefs.db", "the player's store");
    sync.Data().Write("log.txt", "the log");
    const std::string list = Line("prefs.db", "hostile store") + Line("log.txt", "hostile log") +
                             Line("VersionFile.txt", "a version file in a version file") +
                             Line("Datas/Ok.txt", "ok");
    sync.Serve("VersionFile.txt", list);
    sync.Serve("prefs.db", "hostile store");
    sync.Serve("log.txt", "hostile log");
    sync.Serve("Datas/Ok.txt", "ok");

    sync.Sync();

    ASSERT_FALSE(sync.m_Failure) << *sync.m_Failure;
    EXPECT_EQ(testing_support::ReadBytes(sync.Data().Path() / "prefs.db"), "the player's store");
    EXPECT_EQ(testing_support::ReadBytes(sync.Data().Path() / "log.txt"), "the log");
    EXPECT_EQ(sync.DataFile("prefs.db"), "hostile store");
    EXPECT_EQ(sync.DataFile("Datas/Ok.txt"), "ok");
    EXPECT_FALSE(fs::exists(sync.Data().Path() / "Datas"));
    EXPECT_FALSE(fs::exists(sync.Data().Path() / "VersionFile.txt"));
}

TEST(DownloadSync, AFileThatMissesItsMd5IsNotKeptAndTheSyncFails)
{
    SyncFixture sync;
    engine::LogCapture log;
    const std::string localVersion = Line("Datas/A.txt", "old a");
    sync.WriteLocal("Datas/A.txt", "old a");
    sync.WriteLocal("VersionFile.txt", localVersion);
    sync.Serve("VersionFile.txt", Line("Datas/A.txt", "new a"));
    sync.Serve("Datas/A.txt", "new b");

    sync.Sync();

    ASSERT_TRUE(sync.m_Failure);
    EXPECT_NE(sync.m_Failure->find("Datas/A.txt is not kept"), std::string::npos) << *sync.m_Failure;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Datas/A.txt is not kept")) << log.Text();
    EXPECT_EQ(sync.m_Completed, 0);
    EXPECT_EQ(sync.DataFile("Datas/A.txt"), "old a");
    EXPECT_EQ(sync.DataFile("VersionFile.txt"), localVersion);
    EXPECT_TRUE(NoTemporaryFiles(sync.Data().Path()));
    // The progress never reaches the end, so nothing completes later either.
    sync.Runtime().RunFrames(10);
    EXPECT_EQ(sync.m_Completed, 0);
}

TEST(DownloadSync, FailedRequestsStopTheSyncWithTheAddressLogged)
{
    struct Case
    {
        const char* name;
        std::function<void(SyncFixture&)> fault;
        const char* logged;
    };
    const Case cases[] = {
        {"server down", [](SyncFixture& s) { s.Server().SetDown(true); }, "/QZGame/VersionFile.txt"},
        {"no version file", [](SyncFixture&) {}, "HTTP status 404"},
        {"file missing", [](SyncFixture& s) { s.Serve("VersionFile.txt", Line("Datas/Gone.txt", "gone")); },
         "/QZGame/Datas/Gone.txt could not be fetched: HTTP status 404"},
        // A file is taken up to the size its line gives, not as far as the server goes on.
        {"file larger than listed",
         [](SyncFixture& s) {
             s.Serve("VersionFile.txt", Line("Datas/Big.txt", "small"));
             s.Serve("Datas/Big.txt", std::string(100000, 'b'));
         },
         "/QZGame/Datas/Big.txt could not be fetched: the reply is larger than 5 bytes"},
        // The first scene waits for the version file: a server that takes the connection and never answers
        // ends in the program's HTTP time-out, not in the hour a slow file download is given.
        {"version file never answered",
         [](SyncFixture& s) {
             testing_support::InstallSettings(R"({"assetServer": ")" + s.Server().BaseUrl() +
                                              R"(/", "http": {"timeout": 0.5}})");
             s.Server().SetSlow(30.0);
         },
         "/QZGame/VersionFile.txt could not be fetched"},
    };
    for (const Case& c : cases) {
        SyncFixture sync;
        engine::LogCapture log;
        c.fault(sync);
        sync.Sync();
        ASSERT_TRUE(sync.m_Failure) << c.name;
        EXPECT_EQ(sync.m_Completed, 0) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.name << "\n" << log.Text();
    }
}

TEST(DownloadSync, TheProgressCountsPlannedFilesPastTwoGigabytesInAll)
{
    SyncFixture sync;
    // Neither file is served: the first fetch fails, after the plan was counted.
    sync.Serve("VersionFile.txt", "Datas/Big1.txt 0123 2000000000 1\nDatas/Big2.txt 4567 2000000000 1\n");

    sync.Sync();

    ASSERT_TRUE(sync.m_Failure);
    EXPECT_EQ(AssetDownload::Instance().TotalCount(), 2);
    EXPECT_EQ(AssetDownload::Instance().TotalSize(), std::int64_t{4000000000});
    EXPECT_EQ(AssetDownload::Instance().ProgressText(), "正在下载1/2 0%");
}
