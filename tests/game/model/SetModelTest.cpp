/*
 * Checks that the settings model starts from its defaults, writes changes to the store and reads
 * them back when it is built again after a restart of the world.
 */
#include "game/model/SetModel.h"

#include "game/model/PlayerModelTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using game::SetModel;
using player_testing::ModelWorld;

TEST(SetModel, AFreshInstallHasEverythingOnAndTheDefaultSensitivity)
{
    ModelWorld world;
    // Set after the world, whose constructor restores the built-in constants, and before the first
    // Instance call, so that the fresh model starts from 12.
    game::Const::Default_Sensitivity = 12;
    const SetModel& settings = SetModel::Instance();
    EXPECT_TRUE(settings.Shake());
    EXPECT_TRUE(settings.SoundMute());
    EXPECT_TRUE(settings.MusicMute());
    EXPECT_EQ(settings.Sensitivity(), 12);
}

TEST(SetModel, SettingsSurviveACloseAndReopenOfTheStoreFile)
{
    testing_support::TempFolder folder;
    ModelWorld world;
    const auto path = folder.Path() / "prefs.db";
    world.RestartOnStoreFile(path);
    SetModel& settings = SetModel::Instance();
    settings.SetShake(false);
    settings.SetSoundMute(false);
    settings.SetMusicMute(false);
    settings.SetSensitivity(22);

    world.RestartOnStoreFile(path);
    // Read before the model is rebuilt, so these values come from the reopened file; the switch is
    // kept as text, the sensitivity as an integer.
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_Shake"), "false");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("m_Sensitivity"), 22);
    const SetModel& reopened = SetModel::Instance();
    EXPECT_FALSE(reopened.Shake());
    EXPECT_FALSE(reopened.SoundMute());
    EXPECT_FALSE(reopened.MusicMute());
    EXPECT_EQ(reopened.Sensitivity(), 22);
}

TEST(SetModel, RecoverSensitivityStoresTheDefault)
{
    ModelWorld world;
    SetModel::Instance().SetSensitivity(3);
    SetModel::Instance().RecoverSensitivity();
    world.Restart();
    // Had the default not been stored, the restart would bring back 3.
    EXPECT_EQ(SetModel::Instance().Sensitivity(), 15);
}
