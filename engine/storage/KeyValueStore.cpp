#include "engine/storage/KeyValueStore.h"

namespace engine {

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const StoredValue* value = Find(key);
    const std::int32_t* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    const StoredValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const StoredValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

} // namespace engine
