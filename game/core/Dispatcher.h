#pragma once

#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// Who registered a callback: the address of the scene object the registering component lives on
// (`ObserverOwner(&gameObject())`), or of a persistent manager. Only compared, never followed. Components
// remove their registrations when they are destroyed, so an address the allocator hands out again never
// meets a stale registration.
class ObserverOwner
{
public:
    explicit ObserverOwner(const void* address) : m_Address(address) {}

    bool operator==(const ObserverOwner&) const = default;

private:
    const void* m_Address = nullptr;
};

// Raised by `AddObserver` when the owner already has a callback for that event name.
class DuplicateObserverError : public std::invalid_argument
{
public:
    explicit DuplicateObserverError(std::string_view name);
};

// The process-wide event bus: components publish a named event with an optional payload and every callback
// registered for that name runs at once, on the calling thread, before `Notify` returns. Main thread only.
//
// A delivery calls the callbacks registered when it began, in registration order: an owner added during it is
// first called by the next `Notify`, an owner removed during it is still called. Every callback gets the same
// payload object. An exception from a callback leaves `Notify` at once; the callbacks after it are skipped.
class Dispatcher : public Singleton<Dispatcher>
{
public:
    using Callback = std::function<void(EventPayload*)>;

    // The general payload: one event-specific number.
    class Param : public EventPayload
    {
    public:
        Param() = default;
        explicit Param(int32_t value) : intValue(value) {}

        int32_t intValue = 0;
    };

    // The game uses `Instance()`; a test may build a bus of its own.
    Dispatcher() = default;

    // The same instance as `Instance()`.
    static Dispatcher& getInstance() { return Instance(); }

    // Raises `DuplicateObserverError` if `owner` already has a callback for `name`; the earlier one stays.
    void AddObserver(ObserverOwner owner, std::string_view name, Callback callback);
    // Removing a registration that does not exist does nothing.
    void RemoveObserver(ObserverOwner owner, std::string_view name);
    void RemoveAllObserver();
    void Notify(std::string_view name, EventPayload* payload = nullptr);
    void Notify(std::string_view name, EventPayload& payload) { Notify(name, &payload); }

    bool HasObserver(ObserverOwner owner, std::string_view name) const;

private:
    // Every removal and every delivery takes the next stamp. A delivery stamped S calls the entries that were
    // in the list when it began and were not removed before S, so it never copies the callbacks. While a name
    // is being delivered its entries are only appended or marked removed; the marked ones are dropped when
    // the last delivery of that name ends.
    using Stamp = uint64_t;
    static constexpr Stamp s_Live = std::numeric_limits<Stamp>::max();

    struct Registration
    {
        ObserverOwner m_Owner;
        Callback m_Callback;
        Stamp m_Removed = s_Live;
    };

    struct Observers
    {
        // Entries live on the heap so a running callback keeps its address while others are appended.
        std::vector<std::unique_ptr<Registration>> m_Entries;
        int m_Deliveries = 0;
    };

    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    class DeliveryScope;

    static Registration* FindLive(const Observers& observers, ObserverOwner owner);
    void Compact(Observers& observers);
    std::unique_ptr<Registration> MakeRegistration(ObserverOwner owner, Callback callback);

    // Registrations dropped from their lists, kept for the next AddObserver, so that a window registering
    // and leaving again over and over allocates nothing once warm. At most s_SpareLimit are kept.
    static constexpr std::size_t s_SpareLimit = 64;

    std::unordered_map<std::string, Observers, NameHash, std::equal_to<>> m_mapCallback;
    std::vector<std::unique_ptr<Registration>> m_Spare;
    Stamp m_Clock = 0;
};

} // namespace game
