/*
 * Checks the resource cache against sixty small in-memory texts. A load by name answers from the
 * cache or fetches the resource and appends its name, so the name list runs from oldest to newest,
 * the order in which the clean-up releases. That clean-up runs when a cached name is asked for
 * again, not when a new one is added, and several tests turn on the difference. Each test has its
 * own cache as a fixture member, while the resource registry and the log level are global and are
 * put back at the end.
 */
#include "game/model/ResManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Resources;
using engine::TextAsset;
using game::ResManager;

namespace {

// Texts "Texts/0" .. "Texts/<count - 1>" whose content is their number.
class ResManagerTest : public ::testing::Test
{
protected:
    ResManagerTest()
    {
        Resources::Reset();
        for (int i = 0; i < 60; ++i) {
            // Files are registered with the Resources/ prefix and an extension, but loaded without
            // them: "Resources/Texts/7.txt" is asked for as "Texts/7".
            Resources::AddMemoryFile("Resources/" + Name(i) + ".txt", std::to_string(i));
        }
        m_QuietLog = engine::Log::StderrLevel();
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
    }
    ~ResManagerTest() override
    {
        engine::Log::SetStderrLevel(m_QuietLog);
        Resources::Reset();
    }

    static std::string Name(int i) { return "Texts/" + std::to_string(i); }

    // Names 0 .. count - 1 loaded once each, in order.
    void LoadFirst(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(m_Cache.LoadPrefab<TextAsset>(Name(i)), nullptr) << Name(i);
        }
    }

    // The range is half open: Names(1, 51) gives the fifty names from 1 to 50.
    static std::vector<std::string> Names(int from, int to)
    {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i) {
            names.push_back(Name(i));
        }
        return names;
    }

    ResManager m_Cache;
    engine::LogLevel m_QuietLog = engine::LogLevel::Info;
};

} // namespace

TEST_F(ResManagerTest, CachesEachNameOnceInLoadingOrder)
{
    const auto first = m_Cache.LoadPrefab<TextAsset>("Texts/7");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "7");
    m_Cache.LoadPrefab<TextAsset>("Texts/3");
    // A hit returns the same object and leaves the name in its place, so 7 stays before 3 in the
    // list.
    EXPECT_EQ(m_Cache.LoadPrefab<TextAsset>("Texts/7"), first);
    EXPECT_EQ(m_Cache.ListName(), (std::vector<std::string>{"Texts/7", "Texts/3"}));
    EXPECT_EQ(m_Cache.LoadedPrefabDict().at("Texts/3").m_Name, "Texts/3");

    // An empty name gives null and, unlike a missing resource, leaves no entry.
    EXPECT_EQ(m_Cache.LoadPrefab<TextAsset>(""), nullptr);
    EXPECT_EQ(m_Cache.ListName().size(), 2u);
}

TEST_F(ResManagerTest, AMissingResourceIsCachedAsNull)
{
    EXPECT_EQ(m_Cache.LoadPrefab<TextAsset>("Texts/late"), nullptr);
    Resources::AddMemoryFile("Resources/Texts/late.txt", "here now");
    // The first null is remembered, so a file added later is seen only once UnLoadPrefab has
    // dropped the entry.
    EXPECT_EQ(m_Cache.LoadPrefab<TextAsset>("Texts/late"), nullptr);
    EXPECT_EQ(m_Cache.ListName(), std::vector<std::string>{"Texts/late"});
    m_Cache.UnLoadPrefab("Texts/late");
    ASSERT_NE(m_Cache.LoadPrefab<TextAsset>("Texts/late"), nullptr);
}

TEST_F(ResManagerTest, AskingForACachedNameWith51CachedReleasesTheOldestUntil50Remain)
{
    // Loading 51 new names trims nothing; the repeated request below drops 0 and keeps 1 to 50.
    LoadFirst(51);
    const auto newest = m_Cache.LoadPrefab<TextAsset>(Name(50));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->Text(), "50");
    EXPECT_EQ(m_Cache.ListName(), Names(1, 51));
    EXPECT_FALSE(m_Cache.LoadedPrefabDict().contains(Name(0)));

    // A new name is added without a clean-up.
    m_Cache.LoadPrefab<TextAsset>(Name(51));
    m_Cache.LoadPrefab<TextAsset>(Name(52));
    EXPECT_EQ(m_Cache.ListName(), Names(1, 53));
    // The requested name, released by the clean-up, is loaded again as the newest.
    const auto oldest = m_Cache.LoadPrefab<TextAsset>(Name(1));
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->Text(), "1");
    // 52 names were cached, so 1 and 2 were released; 3 to 52 remain, and the reloaded 1 makes 51
    // again.
    std::vector<std::string> expected = Names(3, 53);
    expected.push_back(Name(1));
    EXPECT_EQ(m_Cache.ListName(), expected);
    EXPECT_EQ(m_Cache.LoadedPrefabDict().size(), expected.size());
}

TEST_F(ResManagerTest, UnLoadPrefabReleasesTheResourceButHoldersKeepIt)
{
    const auto held = m_Cache.LoadPrefab<TextAsset>("Texts/5");
    ASSERT_EQ(Resources::PathOf(held.get()), "Texts/5");
    m_Cache.UnLoadPrefab("Texts/5");
    m_Cache.UnLoadPrefab("Texts/never");
    EXPECT_EQ(Resources::PathOf(held.get()), "");
    EXPECT_TRUE(m_Cache.ListName().empty());
    EXPECT_EQ(held->Text(), "5");
    const auto again = m_Cache.LoadPrefab<TextAsset>("Texts/5");
    // The first object is still held, so the new one cannot have its address and the comparison is
    // reliable.
    EXPECT_NE(again, held);
    EXPECT_EQ(again->Text(), "5");
}

TEST_F(ResManagerTest, ANameCachedAsAnotherTypeIsRefused)
{
    m_Cache.LoadPrefab<TextAsset>("Texts/2");
    m_Cache.LoadPrefab<TextAsset>("Texts/2");
    try {
        m_Cache.LoadPrefab<engine::AudioClip>("Texts/2");
        // Reached only when nothing was thrown; an exception other than a logic_error leaves the
        // try and fails the test as well.
        ADD_FAILURE() << "a text was handed out as a clip";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"Texts/2\" is cached as"), std::string::npos)
            << error.what();
    }
}
