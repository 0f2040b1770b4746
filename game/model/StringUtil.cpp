#include "game/model/StringUtil.h"

#include "engine/core/TextParse.h"

namespace game {

namespace {

template <typename T> T ParseOrZero(std::string_view text)
{
    return engine::ParseNumber<T>(text).value_or(T{});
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
