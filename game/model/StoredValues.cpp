#include "game/model/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {

void LogUnreadable(std::string_view key, std::string_view text, std::string_view what)
{
    engine::Log::Error("stored value \"" + std::string(key) + "\" holds \"" + std::string(text) + "\", not " +
                       std::string(what) + "; the default is used");
}

} // namespace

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
    LogUnreadable(key, text, "a decimal number");
    return defaultValue;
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
    LogUnreadable(key, text, "a date and time");
    return defaultValue;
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
    LogUnreadable(key, text, "a list of integers");
    return defaultValue;
}

void StoredValues::SetIntList(std::string_view key, const std::vector<std::int32_t>& values)
{
    engine::PlayerPrefs::SetString(key, JoinInts(values));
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
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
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
