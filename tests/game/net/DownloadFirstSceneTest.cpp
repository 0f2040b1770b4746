#include "DownloadTestSupport.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/config/BaseData.h"
#include "game/net/TestDown.h"
#include "game/sdk/SDKMgr.h"

#include <functional>
#include <gtest/gtest.h>

using download_test::Line;
using download_test::SyncFixture;
using game::BaseData;
using game::SDKMgr;

namespace {

// The first scene holding the registered TestDown, an empty login scene, and the development switch as the
// test sets it; the switch and the tables' folder are put back afterwards.
class FirstScene : public SyncFixture
{
public:
    explicit FirstScene(bool testData)
    {
        SDKMgr::testData = testData;
        engine::ComponentRegistry::Register<game::TestDown>("TestDown");
        engine::RegisterEngineComponents();
        engine::Resources::AddMemoryFile("Scenes/Startup.json", R"({"objects": [
            {"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Check", "components": [{"type": "TestDown", "m_ProgressText": {"ref": "Line"}}]}]})");
        engine::Resources::AddMemoryFile("Scenes/LoginScene.json", R"({"objects": []})");
        engine::SceneLoader::Install(Runtime().Runtime());
        Runtime()->LoadScene("Startup");
        Runtime().Frame();
    }
    ~FirstScene()
    {
        SDKMgr::testData = false;
        BaseData::SetTestDataFolder(std::nullopt);
    }
    FirstScene(const FirstScene&) = delete;
    FirstScene& operator=(const FirstScene&) = delete;

    std::string SceneName() { return Runtime()->ActiveScene().Name(); }
    bool ReachesLogin()
    {
        return RunUntil([this] { return SceneName() == game::TestDown::kLoginScene; });
    }
};

} // namespace

TEST(DownloadFirstScene, WithoutTestDataTheLoginSceneFollowsOnTheNextFrame)
{
    FirstScene scene(false);
    ASSERT_EQ(scene.SceneName(), "Startup");
    scene.Runtime().Frame(); // TestDown starts.
    scene.Runtime().Frame(); // The next frame asks for the login scene, which comes at its end.
    EXPECT_EQ(scene.SceneName(), game::TestDown::kLoginScene);
    EXPECT_EQ(scene.Server().RequestCount(), 0u);
    EXPECT_EQ(BaseData::GetDataFilePath("GunData.txt"), "Datas/GunData.txt");
}

TEST(DownloadFirstScene, WithTestDataTheSyncShowsItsProgressAndTheDownloadedTablesAreRead)
{
    FirstScene scene(true);
    scene.WriteLocal("VersionFile.txt", Line("Datas/GunData.txt", "[1]\n"));
    scene.WriteLocal("Datas/GunData.txt", "[1]\n");
    scene.Serve("VersionFile.txt", Line("Datas/GunData.txt", "[1]\n") + Line("Datas/ActorData.txt", "[2]\n"));
    scene.Serve("Datas/ActorData.txt", "[2]\n");
    auto line = engine::GameObject::Find("Line")->GetComponent<engine::Text>();

    ASSERT_TRUE(scene.RunUntil([&] { return line && line->text().starts_with("正在下载"); }));
    EXPECT_EQ(line->text(), "正在下载1/1 0%");
    ASSERT_TRUE(scene.ReachesLogin());
    EXPECT_TRUE(SDKMgr::testData);
    EXPECT_EQ(BaseData::GetDataFilePath("ActorData.txt"), (scene.Local() / "Datas/ActorData.txt").string());
    EXPECT_EQ(scene.DataFile("Datas/ActorData.txt"), "[2]\n");
}

TEST(DownloadFirstScene, AnUnreachableServerOrAFailedSyncGoesOnWithThePackagedTables)
{
    struct Case
    {
        const char* name;
        std::function<void(FirstScene&)> fault;
        const char* logged;
    };
    const Case cases[] = {
        {"server down", [](FirstScene& s) { s.Server().SetDown(true); }, "is not reached"},
        {"no version file", [](FirstScene&) {}, "the asset sync failed"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        FirstScene scene(true);
        c.fault(scene);
        ASSERT_TRUE(scene.ReachesLogin()) << c.name;
        EXPECT_FALSE(SDKMgr::testData) << c.name;
        EXPECT_EQ(BaseData::GetDataFilePath("GunData.txt"), "Datas/GunData.txt") << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.name << "\n" << log.Text();
    }
}

TEST(DownloadFirstScene, AVersionListWithoutTheTablesStillReachesTheLoginWithThePackagedOnes)
{
    for (const char* list :
         {"", "garbled\n\x01\x02 line", "Other/File.txt d41d8cd98f00b204e9800998ecf8427e 0 1\n"}) {
        FirstScene scene(true);
        scene.Package("Datas/DefaultConfig.txt", "[1]\nID=1\n");
        scene.Serve("VersionFile.txt", list);
        scene.Serve("Other/File.txt", "");
        ASSERT_TRUE(scene.ReachesLogin()) << list;
        EXPECT_TRUE(SDKMgr::testData) << list;
        BaseData table;
        table.InitData("DefaultConfig.txt");
        EXPECT_EQ(table.GetInt(1, "ID"), 1) << list;
    }
}
