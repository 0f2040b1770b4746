#include "engine/storage/ValueTable.h"

namespace engine {

const StoredValue* ValueTable::Find(std::string_view key) const
{
    auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : &found->second;
}

bool ValueTable::Set(std::string_view key, StoredValue value)
{
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        m_Values.emplace(std::string(key), std::move(value));
        return true;
    }
    if (SameStoredValue(found->second, value)) {
        return false;
    }
    found->second = std::move(value);
    return true;
}

bool ValueTable::Erase(std::string_view key)
{
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return false;
    }
    m_Values.erase(found);
    return true;
}

} // namespace engine
