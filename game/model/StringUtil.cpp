#include "game/model/StringUtil.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace game {

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading "+"; the other parsers the texts come from do.
std::string_view DropPlus(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename T> T ParseOrZero(std::string_view text)
{
    text = DropPlus(Trim(text));
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return T{};
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return T{};
        }
    }
    return value;
}

} // namespace

std::int32_t StringUtil::ToInt(std::string_view text)
{
    return ParseOrZero<std::int32_t>(text);
}

float StringUtil::ToFloat(std::string_view text)
{
    return ParseOrZero<float>(text);
}

std::int64_t StringUtil::ToLong(std::string_view text)
{
    return ParseOrZero<std::int64_t>(text);
}

std::string StringUtil::GetFileName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

} // namespace game
