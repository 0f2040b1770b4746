#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// Leaves the facade without a store during a test and puts back whatever was there.
class PlayerPrefsTest : public testing::Test
{
protected:
    void SetUp() override { m_Previous = PlayerPrefs::Install(nullptr); }
    void TearDown() override { PlayerPrefs::Install(std::move(m_Previous)); }

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
};

} // namespace

TEST_F(PlayerPrefsTest, WithoutAStoreKeepsValuesInMemoryAndWarnsOnce)
{
    LogCapture log;
    PlayerPrefs::SetInt("gold", 4);
    PlayerPrefs::SetString("name", "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");

    const std::string warning = "no store is installed";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << log.Text();
    EXPECT_EQ(log.Text().find(warning), log.Text().rfind(warning)) << log.Text();
}

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStore)
{
    auto owned = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore* store = owned.get();
    store->SetFloat("volume", 0.5f);
    PlayerPrefs::Install(std::move(owned));
    EXPECT_EQ(&PlayerPrefs::Store(), store);

    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.f), 2.f);
    PlayerPrefs::SetInt("gold", 9);
    EXPECT_EQ(store->GetInt("gold"), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("gold"));
    PlayerPrefs::DeleteKey("gold");
    EXPECT_FALSE(store->HasKey("gold"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_FALSE(store->HasKey("volume"));

    EXPECT_EQ(PlayerPrefs::Install(nullptr).get(), store);
}
