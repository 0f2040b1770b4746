#pragma once

#include "engine/storage/KeyValueStore.h"

#include <memory>

namespace engine {

// The game's stored settings, called as static functions over the installed store. The program installs a
// SqliteStore at start-up and releases it (Install(nullptr)) before it exits; until one is installed, a
// MemoryStore is made on first use and a warning says nothing will be kept.
class PlayerPrefs
{
public:
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0)
    {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f)
    {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "")
    {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    // Makes `store` the current one (nullptr: none) and hands back the previous one, if any.
    static std::unique_ptr<KeyValueStore> Install(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& Store();
};

} // namespace engine
