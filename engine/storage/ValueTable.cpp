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

bool ValueTable::SetString(std::string_view key, std::string_view value)
{
    auto found = m_Values.find(key);
    std::string* held = found == m_Values.end() ? nullptr : std::get_if<std::string>(&found->second);
    if (held == nullptr) {
        return Set(key, StoredValue(std::string(value)));
    }
    if (*held == value) {
        return false;
    }
    held->assign(value);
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
