#include "game/model/StoredValues.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/model/WeaponModelTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using game::StoredValues;

// Lists are saved one after another through one kept buffer: a shorter list after a longer one must not keep
// the longer one's tail, and signs and the extremes come back as they were.
TEST(StoredValues, IntListsRoundTripOneAfterAnother)
{
    model_testing::ScopedMemoryStore store;
    const std::vector<std::vector<std::int32_t>> lists = {
        {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
        {3, 0},
        {},
        {-7},
        {std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max()},
    };
    const char* stored[] = {"12,11,10,9,8,7,6,5,4,3,2,1", "3,0", "", "-7", "-2147483648,0,2147483647"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        StoredValues::SetIntList("list", lists[i]);
        EXPECT_EQ(engine::PlayerPrefs::GetString("list"), stored[i]);
        EXPECT_EQ(StoredValues::GetIntList("list", {99}), lists[i]);
        EXPECT_EQ(StoredValues::JoinInts(lists[i]), stored[i]);
    }
}

} // namespace
