#pragma once

#include "engine/core/DateTime.h"
#include "game/core/Decimal.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A stored decimal, date-time or integer list that does not read back as its type: the model that reads it
// cannot load, since going on with a default would overwrite the player's value at the next write.
class StoredValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The typed layer the models keep their state in, over the engine's stored settings: booleans as "true" /
// "false", money as its decimal text (scale kept), date-times as "yyyy-MM-dd HH:mm:ss" and integer lists as
// their values joined by ",". A stored boolean that is neither is logged with its key and the default is
// used. A decimal, date-time or integer list that does not read back throws StoredValueError naming the key
// and the store file, writes nothing, and is remembered as the run's LoadFailure.
class StoredValues
{
public:
    StoredValues() = delete;

    // The message of the first StoredValueError of the run, for the program to stop on; nothing before.
    static const std::optional<std::string>& LoadFailure();
    static void ClearLoadFailureForTests();

    static constexpr std::string_view kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    static Decimal GetDecimal(std::string_view key, const Decimal& defaultValue);
    static void SetDecimal(std::string_view key, const Decimal& value);

    static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& defaultValue);
    static void SetDateTime(std::string_view key, const engine::DateTime& value);

    static std::vector<std::int32_t> GetIntList(std::string_view key,
                                                const std::vector<std::int32_t>& defaultValue);
    static void SetIntList(std::string_view key, const std::vector<std::int32_t>& values);

    // The key of a daily value: the day ("yyyy-MM-dd") directly followed by the value's name.
    static std::string DailyKey(std::string_view day, std::string_view name);

    // Integer lists in their stored form, for callers that keep lists in other places.
    static std::string JoinInts(const std::vector<std::int32_t>& values);
    // JoinInts written over `text`, keeping its storage.
    static void JoinIntsInto(const std::vector<std::int32_t>& values, std::string& text);
    // Nothing when an element is not an integer.
    static std::optional<std::vector<std::int32_t>> SplitInts(std::string_view text);

    // For a model's own stored forms: `key` holds `text`, which is not `what` ("the board's gun ids"). Logs
    // and throws StoredValueError naming the key and the store, and makes it the run's LoadFailure.
    [[noreturn]] static void FailUnreadable(std::string_view key, std::string_view text,
                                            std::string_view what);
};

} // namespace game
