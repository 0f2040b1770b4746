/*
 * Keeps the last results in the player preferences as comma-joined text and derives a difficulty
 * from them. Read turns the four lists into numbers, Choose weighs them together with the win
 * balance, and Save writes the balance and shifts one new value into each list. Because Save
 * appends to all four lists at once, the same index in each describes the same battle, which
 * Choose relies on when it compares gun with need.
 */
#include "game/battle/BattleHistory.h"

#include "engine/core/Log.h"
#include "engine/core/TextParse.h"
#include "engine/storage/PlayerPrefs.h"

#include <optional>
#include <vector>

namespace game {

namespace {

// Keeps empty parts: "5,,7" gives "5", "" and "7", and an empty text gives one empty part. The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitComma(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The first three numbers of a stored list; a list that is not three numbers is logged and read as
// `fallback`, so a damaged entry costs one difficulty choice, not the battle.
template <class T>
std::array<T, 3> ReadList(std::string_view key, std::string_view defaultText,
                          const std::array<T, 3>& fallback)
{
    const std::string text = engine::PlayerPrefs::GetString(key, defaultText);
    const std::vector<std::string_view> parts = SplitComma(text);
    std::array<T, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A missing part fails just like an unreadable one, so "5,7" yields the fallback as a
        // whole and not a mix of stored and default values. Parts after the third are ignored.
        const std::optional<T> value = i < parts.size() ? engine::ParseNumber<T>(parts[i]) : std::nullopt;
        if (!value) {
            engine::Log::Warning("stored \"" + std::string(key) + "\" is \"" + text +
                                 "\", not three numbers joined by \",\"; the defaults are used this time");
            return fallback;
        }
        values[i] = *value;
    }
    return values;
}

} // namespace

HardLevel BattleHistory::Choose(std::int32_t levelId, std::int32_t gunLevel, std::int32_t recommend,
                                std::int32_t& continueWinTime, const Lists& lists)
{
    // Levels below kFirstHardLevelId can only become easier, and only when the gun meets the
    // recommended level.
    if (levelId < kFirstHardLevelId) {
        if (gunLevel < recommend) {
            return HardLevel::Normal;
        }
        // The balance must reach -3 to count as losing.
        const bool losing = continueWinTime < -2;
        const bool winningHurt =
            continueWinTime > 2 && lists.blood[0] <= 30 && lists.blood[1] <= 90 && lists.blood[2] <= 90;
        return losing || winningHurt ? HardLevel::Simple : HardLevel::Normal;
    }
    // Hard needs a balance of at least 3.
    if (continueWinTime <= 2) {
        return HardLevel::Normal;
    }
    bool allHealthy = true;
    bool allQuick = true;
    bool allWeak = true;
    for (std::size_t i = 0; i < 3; ++i) {
        allHealthy = allHealthy && lists.blood[i] >= 90;
        allQuick = allQuick && lists.time[i] <= 10.0f;
        allWeak = allWeak && lists.gun[i] < lists.need[i];
    }
    // One trait shared by all three battles is enough: hit points of 90, 95 and 100 choose Hard
    // even if the battles were slow. The reset writes through the reference, so the caller's
    // balance has to climb from 0 to 3 again before the next Hard.
    if (allHealthy || allQuick || allWeak) {
        continueWinTime = 0;
        return HardLevel::Hard;
    }
    return HardLevel::Normal;
}

BattleHistory::Lists BattleHistory::Read()
{
    // The member defaults equal the default texts below; they serve when a stored list cannot be
    // read.
    const Lists defaults;
    Lists lists;
    lists.blood = ReadList<std::int32_t>(kLeaveBloodKey, "50,50,50", defaults.blood);
    lists.time = ReadList<float>(kPassTimeKey, "1,1,1", defaults.time);
    lists.gun = ReadList<std::int32_t>(kGunLevelKey, "1,1,1", defaults.gun);
    lists.need = ReadList<std::int32_t>(kRequireGunLevelKey, "1,1,1", defaults.need);
    return lists;
}

// std::to_chars ignores the locale, so the point never becomes a comma, which would split the
// value in two when the list is read. 12.345678 is stored as "12.34568".
std::string BattleHistory::FormatFloat(float value)
{
    char text[32] = {};
    const auto end = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::general, 7).ptr;
    return std::string(text, end);
}

// Drops the first value and adds the new one at the end: "50,60,70" with "80" becomes "60,70,80".
void BattleHistory::Append(std::string_view key, const std::string& value)
{
    const std::string text = engine::PlayerPrefs::GetString(key, "1,1,1");
    std::vector<std::string_view> parts = SplitComma(text);
    if (parts.size() < 3) {
        engine::Log::Warning("stored \"" + std::string(key) + "\" is \"" + text +
                             "\", not three values; it starts again from \"1,1,1\"");
        parts = {"1", "1", "1"};
    }
    engine::PlayerPrefs::SetString(key, std::string(parts[1]) + "," + std::string(parts[2]) + "," + value);
}

void BattleHistory::Save(std::int32_t continueWinTime, std::int32_t hpLeft, float passTime,
                         std::int32_t gunLevel, std::int32_t requireGunLevel)
{
    engine::PlayerPrefs::SetInt(kContinueWinTimeKey, continueWinTime);
    Append(kLeaveBloodKey, std::to_string(hpLeft));
    Append(kPassTimeKey, FormatFloat(passTime));
    Append(kGunLevelKey, std::to_string(gunLevel));
    Append(kRequireGunLevelKey, std::to_string(requireGunLevel));
}

} // namespace game
