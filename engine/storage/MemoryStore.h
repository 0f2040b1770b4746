#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ValueTable.h"

namespace engine {

// Stored settings that live only as long as the object: for tests and for runs that keep nothing.
class MemoryStore final : public KeyValueStore
{
public:
    const StoredValue* Find(std::string_view key) const override { return m_Values.Find(key); }
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override
    {
        return m_Values.KeysStartingWith(prefix);
    }

protected:
    void Write(std::string_view key, StoredValue value) override { m_Values.Set(key, std::move(value)); }
    void WriteString(std::string_view key, std::string_view value) override
    {
        m_Values.SetString(key, value);
    }
    void Erase(std::string_view key) override { m_Values.Erase(key); }
    void EraseAll() override { m_Values.Clear(); }

private:
    ValueTable m_Values;
};

} // namespace engine
