#include "game/model/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace game {

namespace {

std::optional<std::string>& FirstLoadFailure()
{
    static std::optional<std::string> s_Failure;
    return s_Failure;
}

// A damaged value may be long or hold control bytes; the message shows a readable start of it.
std::string Shown(std::string_view text)
{
    constexpr std::size_t kLength = 60;
    std::string shown;
    for (char c : text.substr(0, kLength)) {
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return text.size() > kLength ? shown + "..." : shown;
}

void LogUnreadable(std::string_view key, std::string_view text, std::string_view what)
{
    engine::Log::Error("stored value \"" + std::string(key) + "\" holds \"" + Shown(text) + "\", not " +
                       std::string(what) + "; the default is used");
}

} // namespace

const std::optional<std::string>& StoredValues::LoadFailure()
{
    return FirstLoadFailure();
}

void StoredValues::FailUnreadable(std::string_view key, std::string_view text, std::string_view what)
{
    const std::string store = engine::PlayerPrefs::Store().Location();
    std::string message = "the stored value \"" + std::string(key) + "\" in " + store + " holds \"" +
                          Shown(text) + "\", not " + std::string(what) +
                          "; the game stops without writing anything, so that it is not lost. The store is " +
                          store + ": mend or delete that value, or move the file away to start afresh";
    engine::Log::Error(message);
    if (!FirstLoadFailure()) {
        FirstLoadFailure() = message;
    }
    throw StoredValueError(message);
}

void StoredValues::ClearLoadFailureForTests()
{
    FirstLoadFailure().reset();
}

bool StoredValues::GetBool(std::string_view key, bool defaultValue)
{
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text == "true" || text == "True") {
        return true;
    }
    if (text == "false" || text == "False") {
        return false;
    }
    LogUnreadable(key, text, "true or false");
    return defaultValue;
}

void StoredValues::SetBool(std::string_view key, bool value)
{
    engine::PlayerPrefs::SetString(key, value ? "true" : "false");
}

Decimal StoredValues::GetDecimal(std::string_view key, const Decimal& defaultValue)
{
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (const auto value = Decimal::TryParse(text)) {
        return *value;
    }
    FailUnreadable(key, text, "a decimal number");
}

void StoredValues::SetDecimal(std::string_view key, const Decimal& value)
{
    engine::PlayerPrefs::SetString(key, value.ToString());
}

engine::DateTime StoredValues::GetDateTime(std::string_view key, const engine::DateTime& defaultValue)
{
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (const auto value = engine::DateTime::TryParse(text)) {
        return *value;
    }
    FailUnreadable(key, text, "a date and time");
}

void StoredValues::SetDateTime(std::string_view key, const engine::DateTime& value)
{
    engine::PlayerPrefs::SetString(key, value.ToString(kDateTimeFormat));
}

std::vector<std::int32_t> StoredValues::GetIntList(std::string_view key,
                                                   const std::vector<std::int32_t>& defaultValue)
{
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (auto values = SplitInts(text)) {
        return std::move(*values);
    }
    FailUnreadable(key, text, "a list of integers");
}

void StoredValues::SetIntList(std::string_view key, const std::vector<std::int32_t>& values)
{
    // The board's guns are saved on each merge and move: formatted into a kept buffer, the save builds no
    // string once the buffer has grown to the list's length.
    static std::string s_Text;
    JoinIntsInto(values, s_Text);
    engine::PlayerPrefs::SetString(key, s_Text);
}

std::string StoredValues::DailyKey(std::string_view day, std::string_view name)
{
    std::string key(day);
    key += name;
    return key;
}

std::string StoredValues::JoinInts(const std::vector<std::int32_t>& values)
{
    std::string text;
    JoinIntsInto(values, text);
    return text;
}

void StoredValues::JoinIntsInto(const std::vector<std::int32_t>& values, std::string& text)
{
    text.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        char digits[16];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), values[i]);
        text.append(digits, written.ptr);
    }
}

std::optional<std::vector<std::int32_t>> StoredValues::SplitInts(std::string_view text)
{
    std::vector<std::int32_t> values;
    if (text.empty()) {
        return values;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, end - start);
        std::int32_t value = 0;
        const auto [next, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (error != std::errc() || next != item.data() + item.size() || item.empty()) {
            return std::nullopt;
        }
        values.push_back(value);
        start = end + 1;
    }
    return values;
}

} // namespace game
