#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::KeyValueStore;
using engine::StoredValue;

namespace {

enum class StoreKind
{
    Memory,
    SqliteCache,
    SqliteReopened
};

// Runs the same behaviour against each store; `Reopen` is where a file store must prove the values reached
// disk.
class StoredSettings : public testing::TestWithParam<StoreKind>
{
protected:
    void SetUp() override { m_Store = Make(); }

    std::unique_ptr<KeyValueStore> Make() const
    {
        if (GetParam() == StoreKind::Memory) {
            return std::make_unique<engine::MemoryStore>();
        }
        return std::make_unique<engine::SqliteStore>(m_Folder.Path() / "missing" / "folder" / "prefs.db");
    }

    void Reopen()
    {
        if (GetParam() == StoreKind::SqliteReopened) {
            m_Store.reset();
            m_Store = Make();
        }
    }

    KeyValueStore& Store() { return *m_Store; }

private:
    testing_support::TempFolder m_Folder;
    std::unique_ptr<KeyValueStore> m_Store;
};

std::string KindName(const testing::TestParamInfo<StoreKind>& info)
{
    switch (info.param) {
    case StoreKind::Memory:
        return "Memory";
    case StoreKind::SqliteCache:
        return "SqliteCache";
    case StoreKind::SqliteReopened:
        return "SqliteReopened";
    }
    return "Unknown";
}

struct Entry
{
    std::string key;
    StoredValue value;
};

// Keys differ only in case, spacing or bytes, so an inexact comparison would mix them up.
std::vector<Entry> EdgeEntries()
{
    return {
        {"gold", std::int32_t{42}},
        {"Gold", std::int32_t{-1}},
        {"gold ", std::int32_t{0}},
        {"", std::int32_t{7}},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"tenth", 0.1f},
        {"negativeZero", -0.f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", std::string()},
        {"text", std::string("1,1,1")},
        {"unicode \xE6\x9E\xAA", std::string("\xE5\x90\x88\xE6\x88\x90 \xF0\x9F\x94\xA5")},
        {"quotes", std::string("it's \"quoted\"; DROP TABLE prefs;")},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
}

void ExpectHolds(const KeyValueStore& store, const Entry& entry)
{
    const StoredValue* stored = store.Find(entry.key);
    ASSERT_NE(stored, nullptr) << "key '" << entry.key << "'";
    EXPECT_TRUE(engine::SameStoredValue(*stored, entry.value)) << "key '" << entry.key << "'";
    if (auto number = std::get_if<std::int32_t>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, 99), *number);
    } else if (auto real = std::get_if<float>(&entry.value)) {
        float read = store.GetFloat(entry.key, 99.f);
        EXPECT_TRUE(read == *real || (std::isnan(read) && std::isnan(*real))) << "key '" << entry.key << "'";
    } else {
        EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
    }
}

void Set(KeyValueStore& store, const Entry& entry)
{
    if (auto number = std::get_if<std::int32_t>(&entry.value)) {
        store.SetInt(entry.key, *number);
    } else if (auto real = std::get_if<float>(&entry.value)) {
        store.SetFloat(entry.key, *real);
    } else {
        store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

} // namespace

TEST_P(StoredSettings, EachTypeRoundTripsExactly)
{
    for (const Entry& entry : EdgeEntries()) {
        Set(Store(), entry);
    }
    Reopen();
    for (const Entry& entry : EdgeEntries()) {
        ExpectHolds(Store(), entry);
    }
}

TEST_P(StoredSettings, SettingAnotherTypeReplacesTheValue)
{
    const std::vector<StoredValue> sequence = {std::int32_t{5}, 2.5f, std::string("five"),
                                               std::int32_t{6}, 0.f,  -0.f};
    for (const StoredValue& value : sequence) {
        Set(Store(), {"k", value});
        Reopen();
        ExpectHolds(Store(), {"k", value});
    }
}

// A text is written over the text the key held: a shorter one must not keep the old tail, the same one again
// changes nothing, and each reaches the file.
TEST_P(StoredSettings, RewrittenTextReadsBackWhole)
{
    const std::vector<std::string> sequence = {std::string(1000, 'x'), "3,3,0", "3,3,0",
                                               std::string("a\0b", 3), "",      "4,0,0,0,0,0,0,0,0,0,0,0"};
    for (const std::string& text : sequence) {
        Store().SetString("board", text);
        Reopen();
        ExpectHolds(Store(), {"board", text});
    }
}

TEST_P(StoredSettings, WrongGetterReturnsTheDefault)
{
    Store().SetInt("int", 3);
    Store().SetFloat("float", 1.5f);
    Store().SetString("text", "3");
    Reopen();

    EXPECT_EQ(Store().GetInt("float", -1), -1);
    EXPECT_EQ(Store().GetInt("text", -1), -1);
    EXPECT_EQ(Store().GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(Store().GetFloat("text"), 0.f);
    EXPECT_EQ(Store().GetString("int", "none"), "none");
    EXPECT_EQ(Store().GetString("float"), "");
    EXPECT_EQ(Store().GetInt("missing"), 0);
    EXPECT_TRUE(Store().HasKey("int"));
    EXPECT_FALSE(Store().HasKey("missing"));
}

TEST_P(StoredSettings, DeleteKeyAndDeleteAllRemoveOnlyWhatTheySay)
{
    Store().SetInt("a", 1);
    Store().SetString("b", "two");
    Store().DeleteKey("a");
    Store().DeleteKey("never set");
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetString("b"), "two");

    Store().DeleteAll();
    Store().Save();
    Reopen();
    EXPECT_FALSE(Store().HasKey("b"));

    Store().SetInt("a", 3);
    Reopen();
    EXPECT_EQ(Store().GetInt("a"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoredSettings,
                         testing::Values(StoreKind::Memory, StoreKind::SqliteCache,
                                         StoreKind::SqliteReopened),
                         KindName);
