#include "game/core/Dispatcher.h"

#include <algorithm>
#include <utility>

namespace game {

DuplicateObserverError::DuplicateObserverError(std::string_view name)
    : std::invalid_argument("the owner is already registered for event \"" + std::string(name) + "\"")
{
}

// Marks a name as being delivered; when its last delivery ends, entries removed meanwhile are dropped.
class Dispatcher::DeliveryScope
{
public:
    DeliveryScope(Dispatcher& bus, Observers& observers) : m_Bus(bus), m_Observers(observers)
    {
        ++m_Observers.m_Deliveries;
    }
    ~DeliveryScope()
    {
        if (--m_Observers.m_Deliveries == 0) {
            m_Bus.Compact(m_Observers);
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    Dispatcher& m_Bus;
    Observers& m_Observers;
};

void Dispatcher::AddObserver(ObserverOwner owner, std::string_view name, Callback callback)
{
    auto it = m_mapCallback.find(name);
    if (it == m_mapCallback.end()) {
        it = m_mapCallback.emplace(std::string(name), Observers{}).first;
    }
    Observers& observers = it->second;
    if (FindLive(observers, owner) != nullptr) {
        throw DuplicateObserverError(name);
    }
    observers.m_Entries.push_back(MakeRegistration(owner, std::move(callback)));
}

void Dispatcher::RemoveObserver(ObserverOwner owner, std::string_view name)
{
    auto it = m_mapCallback.find(name);
    if (it == m_mapCallback.end()) {
        return;
    }
    Observers& observers = it->second;
    if (Registration* registration = FindLive(observers, owner)) {
        registration->m_Removed = ++m_Clock;
        if (observers.m_Deliveries == 0) {
            Compact(observers);
        }
    }
}

void Dispatcher::RemoveAllObserver()
{
    const Stamp now = ++m_Clock;
    for (auto it = m_mapCallback.begin(); it != m_mapCallback.end();) {
        Observers& observers = it->second;
        if (observers.m_Deliveries == 0) {
            it = m_mapCallback.erase(it);
            continue;
        }
        // A name being delivered keeps its entries until that delivery ends.
        for (auto& registration : observers.m_Entries) {
            registration->m_Removed = std::min(registration->m_Removed, now);
        }
        ++it;
    }
}

void Dispatcher::Notify(std::string_view name, EventPayload* payload)
{
    auto it = m_mapCallback.find(name);
    if (it == m_mapCallback.end()) {
        return;
    }
    Observers& observers = it->second;
    const Stamp stamp = ++m_Clock;
    DeliveryScope scope(*this, observers);
    // Entries appended from here on were registered after this delivery began.
    const std::size_t count = observers.m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Registration& registration = *observers.m_Entries[i];
        if (registration.m_Removed > stamp && registration.m_Callback) {
            registration.m_Callback(payload);
        }
    }
}

bool Dispatcher::HasObserver(ObserverOwner owner, std::string_view name) const
{
    auto it = m_mapCallback.find(name);
    return it != m_mapCallback.end() && FindLive(it->second, owner) != nullptr;
}

Dispatcher::Registration* Dispatcher::FindLive(const Observers& observers, ObserverOwner owner)
{
    for (const auto& registration : observers.m_Entries) {
        if (registration->m_Owner == owner && registration->m_Removed == s_Live) {
            return registration.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Dispatcher::Registration> Dispatcher::MakeRegistration(ObserverOwner owner, Callback callback)
{
    if (m_Spare.empty()) {
        // The room for the spares is made here, so that keeping one (after a delivery) never allocates.
        m_Spare.reserve(s_SpareLimit);
        return std::make_unique<Registration>(Registration{owner, std::move(callback)});
    }
    std::unique_ptr<Registration> registration = std::move(m_Spare.back());
    m_Spare.pop_back();
    *registration = Registration{owner, std::move(callback)};
    return registration;
}

void Dispatcher::Compact(Observers& observers)
{
    // Kept entries move forward in their order; the removed ones end up behind them.
    auto& entries = observers.m_Entries;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->m_Removed == s_Live) {
            std::swap(entries[kept], entries[i]);
            ++kept;
        }
    }
    for (std::size_t i = kept; i < entries.size(); ++i) {
        // What the callback holds goes now, as if the registration itself went.
        entries[i]->m_Callback = nullptr;
        if (m_Spare.size() < s_SpareLimit) {
            m_Spare.push_back(std::move(entries[i]));
        }
    }
    entries.resize(kept);
}

} // namespace game
