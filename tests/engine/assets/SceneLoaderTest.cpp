#include "engine/assets/SceneLoader.h"

#include "AssetTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/main/GameComponents.h"
#include "support/Paths.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace assets_test;
using testing::ElementsAre;
using testing::HasSubstr;

class SceneLoaderTest : public AssetTest
{
protected:
    SceneLoaderTest() { SceneLoader::Install(m_Test.Runtime()); }
};

TEST_F(SceneLoaderTest, LoadSceneBuildsTheSceneFileWithReferencesFromItsRoots)
{
    AddPrefab("UI/Ok", R"({"name": "Ok", "components": [{"type": "Marker", "m_Id": 5}]})");
    Resources::AddMemoryFile("Scenes/Main.json", R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Panel", "components": [{"type": "Holder", "m_Target": {"ref": "Canvas/Panel/Ok"},
                                               "m_Objects": [{"ref": "Camera"}]}],
             "children": [{"prefab": "UI/Ok"}]}]},
        {"name": "Camera", "active": false, "components": [{"type": "Marker", "m_Id": 1}]}
    ]})");
    SceneManager::LoadScene("Main");
    m_Test.Frame();

    Scene& main = SceneManager::ActiveScene();
    EXPECT_EQ(main.Name(), "Main");
    EXPECT_THAT(RootNames(main), ElementsAre("Canvas", "Camera"));
    Ref<GameObject> ok = GameObject::Find("Canvas/Panel/Ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetComponent<Marker>()->m_IdAtAwake, 5);
    const Holder& holder = *GameObject::Find("Panel")->GetComponent<Holder>();
    EXPECT_TRUE(holder.m_TargetSetAtAwake);
    EXPECT_EQ(holder.m_Target, ok);
    EXPECT_EQ(holder.m_Objects.at(0)->Name(), "Camera");
    EXPECT_FALSE(holder.m_Objects.at(0)->GetComponent<Marker>()->m_Awoken);
}

TEST_F(SceneLoaderTest, BrokenOrMissingSceneIsReportedAndTheOldSceneStays)
{
    Resources::AddMemoryFile("Scenes/Main.json", R"({"objects": [{"name": "Keep"}]})");
    Resources::AddMemoryFile("Scenes/Bad.json", R"({"objects": [{"name": "Half"},
        {"name": "Broken", "components": [{"type": "Nope"}]}]})");
    SceneManager::LoadScene("Main");
    m_Test.Frame();
    struct Case
    {
        const char* scene;
        const char* message;
    };
    for (const Case& c :
         {Case{"Bad", "Scenes/Bad.json: /objects/1/components/0/type: unknown component type 'Nope'"},
          Case{"Gone", "no scene 'Gone'"}}) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        SceneManager::LoadScene(c.scene);
        m_Test.Frame();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.Text();
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
        EXPECT_THAT(RootNames(SceneManager::ActiveScene()), ElementsAre("Keep"));
        EXPECT_FALSE(GameObject::Find("Half"));
    }
}

TEST_F(SceneLoaderTest, ShippedStartupSceneHasItsRoot)
{
    // The first scene carries the game's start-up components besides its title screen.
    game::RegisterGameComponents();
    Resources::SetRoot(testing_support::AssetsDir());
    SceneManager::LoadScene("Startup");
    m_Test.Frame();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Startup");
    // GlobalInit has moved itself to the persistent root.
    EXPECT_THAT(RootNames(SceneManager::ActiveScene()), ElementsAre("Startup", "TestDown"));
}
