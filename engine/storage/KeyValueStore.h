#pragma once

#include "engine/storage/StoredValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Stored settings: int, float and text values under text keys, kept across runs by the store behind them.
// Keys are compared byte for byte. A key holds one value of one type; setting it with another type replaces
// it. Reading a key with the getter of another type returns the default, as if the key were missing (HasKey
// still says it exists). Stores are used from one thread.
class KeyValueStore
{
public:
    KeyValueStore() = default;
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value) { Write(key, StoredValue(value)); }
    void SetFloat(std::string_view key, float value) { Write(key, StoredValue(value)); }
    void SetString(std::string_view key, std::string_view value) { WriteString(key, value); }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    // A flush point for callers that expect one; a store writes each change through before the setter
    // returns.
    void Save() { Flush(); }

    // The value under `key`, whatever its type; nullptr when there is none.
    virtual const StoredValue* Find(std::string_view key) const = 0;
    // Every key that starts with `prefix`, in no particular order: what is stored, however many keys a
    // caller's counters claim.
    virtual std::vector<std::string> KeysStartingWith(std::string_view prefix) const = 0;
    // Where the values are kept, for messages: the store's file, or that they are kept in memory only.
    virtual std::string Location() const { return "the in-memory store (nothing is kept)"; }

protected:
    virtual void Write(std::string_view key, StoredValue value) = 0;
    // A text value; a store that keeps its values in a ValueTable overrides it to rewrite a stored text in
    // place, so that saving a value that changes often (the board's guns) builds no new string.
    virtual void WriteString(std::string_view key, std::string_view value)
    {
        Write(key, StoredValue(std::string(value)));
    }
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void Flush() {}
};

} // namespace engine
