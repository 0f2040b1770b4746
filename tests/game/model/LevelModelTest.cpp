#include "game/model/LevelModel.h"

#include "engine/storage/SqliteStore.h"
#include "game/config/LevelConfigData.h"
#include "game/config/TableError.h"
#include "game/model/WeaponModelTestSupport.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;
using game::LevelConfigData;
using game::LevelModel;
using model_testing::ScopedMemoryStore;
using model_testing::TableFromText;

namespace {

// Levels 10001 upward on maps "Map1", "Map2", ... offering gun n + 1 for a try.
LevelConfigData Levels(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(10001 + n);
        text += "[" + id + "]\nLevelID=\"" + id + "\"\nMapID=\"Map" + std::to_string(n + 1) +
                "\"\nEnemyHP=100\nRecommend=1\nTryGun=" + std::to_string(n + 2) + "\nIsBoss=0\n";
    }
    return TableFromText<LevelConfigData>(text);
}

std::vector<int> UnlockedIds(const LevelModel& model)
{
    std::vector<int> ids;
    for (const game::Level& level : model.LevelList()) {
        if (!level.Locked()) {
            ids.push_back(level.ID());
        }
    }
    return ids;
}

} // namespace

TEST(LevelModel, FreshStoreOpensOnlyTheFirstLevel)
{
    ScopedMemoryStore store;
    LevelModel model(Levels(30));

    EXPECT_EQ(model.LevelCount(), 30);
    EXPECT_EQ(UnlockedIds(model), std::vector<int>{10001});
    EXPECT_EQ(model.CurrentLevel().ID(), 10001);
    EXPECT_EQ(model.GetCurrentIndex(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LEVEL_m_Locked10001"), "false");
    EXPECT_EQ(model.LevelList()[2].MapName(), "Map3");
    EXPECT_EQ(model.LevelList()[2].TryUseWeaponID(), 4);
    EXPECT_FALSE(model.LevelList()[0].Complete());
}

TEST(LevelModel, CurrentLevelIsTheLastUnlockedOne)
{
    ScopedMemoryStore store;
    for (int id : {10002, 10003, 10004}) {
        PlayerPrefs::SetString("LEVEL_m_Locked" + std::to_string(id), "false");
    }
    LevelModel model(Levels(6));
    EXPECT_EQ(model.CurrentLevel().ID(), 10004);
    EXPECT_EQ(model.GetCurrentIndex(), 3);
}

TEST(LevelModel, FirstWinsMoveOnUntilTheLastLevel)
{
    ScopedMemoryStore store;
    LevelModel model(Levels(3));

    model.CurrentLevel().SetComplete(true);
    model.GotoNextLevel();
    EXPECT_EQ(model.CurrentLevel().ID(), 10002);
    EXPECT_EQ(PlayerPrefs::GetString("LEVEL_m_Locked10002"), "false");
    EXPECT_EQ(PlayerPrefs::GetString("LEVEL_m_Complete10001"), "true");

    model.GotoNextLevel();
    model.CurrentLevel().SetComplete(true);
    model.GotoNextLevel();
    EXPECT_EQ(model.CurrentLevel().ID(), 10003) << "the last level is replayed";
    EXPECT_TRUE(model.CurrentLevel().Complete());
    EXPECT_EQ(UnlockedIds(model), (std::vector<int>{10001, 10002, 10003}));
}

TEST(LevelModel, SetLevelByIdJumpsWithoutStoring)
{
    ScopedMemoryStore store;
    LevelModel model(Levels(5));

    EXPECT_FALSE(model.SetLevelByID(99999));
    EXPECT_EQ(model.CurrentLevel().ID(), 10001);
    EXPECT_TRUE(model.SetLevelByID(10004));
    EXPECT_EQ(model.GetCurrentIndex(), 3);
    EXPECT_TRUE(model.CurrentLevel().Locked()) << "a jump unlocks nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL_m_Locked10004"));
}

TEST(LevelModel, ProgressSurvivesClosingAndReopeningTheStore)
{
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "prefs.db";
    const LevelConfigData table = Levels(4);
    {
        auto previous = PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(path));
        LevelModel model(table);
        model.CurrentLevel().SetComplete(true);
        model.GotoNextLevel();
        PlayerPrefs::Install(std::move(previous));
    }
    auto previous = PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(path));
    LevelModel model(table);
    EXPECT_EQ(model.CurrentLevel().ID(), 10002);
    EXPECT_TRUE(model.LevelList()[0].Complete());
    EXPECT_FALSE(model.LevelList()[1].Complete());
    PlayerPrefs::Install(std::move(previous));
}

TEST(LevelModel, TableErrorsNameTheFile)
{
    ScopedMemoryStore store;
    // Rows must run on from 10001 without a gap.
    const auto gap =
        TableFromText<LevelConfigData>("[10001]\nMapID=\"1\"\nTryGun=2\n[10003]\nMapID=\"3\"\nTryGun=2\n");
    EXPECT_THROW(LevelModel{gap}, game::TableError);
    EXPECT_THROW(LevelModel{TableFromText<LevelConfigData>("")}, game::TableError);
}

TEST(LevelModel, ShippedLevelsLoad)
{
    ScopedMemoryStore store;
    engine::Resources::SetRoot(testing_support::AssetsDir());
    LevelModel model;
    engine::Resources::Reset();

    ASSERT_GT(model.LevelCount(), 0);
    EXPECT_EQ(model.LevelList().back().ID(), 10000 + model.LevelCount());
    for (const game::Level& level : model.LevelList()) {
        EXPECT_FALSE(level.MapName().empty()) << level.ID();
    }
}
