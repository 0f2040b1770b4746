#pragma once

#include "engine/storage/StoredValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The in-memory table of stored settings behind every store: keys compared byte for byte, looked up by
// string_view without building a string.
class ValueTable
{
public:
    const StoredValue* Find(std::string_view key) const;
    // Returns false when the key already held this exact value (nothing changed).
    bool Set(std::string_view key, StoredValue value);
    // Set with a text value, written over the text the key already holds (keeping its storage) when it holds
    // one.
    bool SetString(std::string_view key, std::string_view value);
    // Returns false when there was no such key.
    bool Erase(std::string_view key);
    void Clear() { m_Values.clear(); }
    bool Empty() const { return m_Values.empty(); }

    std::vector<std::string> KeysStartingWith(std::string_view prefix) const
    {
        std::vector<std::string> keys;
        for (const auto& entry : m_Values) {
            if (std::string_view(entry.first).starts_with(prefix)) {
                keys.push_back(entry.first);
            }
        }
        return keys;
    }

    template <typename Visitor> void ForEach(Visitor&& visit) const
    {
        for (const auto& [key, value] : m_Values) {
            visit(key, value);
        }
    }

private:
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> m_Values;
};

} // namespace engine
