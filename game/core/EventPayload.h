#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace game {

// Raised when a listener reads an event's payload as a class it is not (or reads a null payload). It names
// both classes so the mismatched sender and listener are easy to find.
class PayloadCastError : public std::logic_error
{
public:
    PayloadCastError(std::string expected, std::string actual);

    const std::string& Expected() const { return m_Expected; }
    // The payload's own class, or "null" when there was no payload.
    const std::string& Actual() const { return m_Actual; }

private:
    std::string m_Expected;
    std::string m_Actual;
};

// The readable name of a class as used in cast errors: "GoldArgs", "Dispatcher::Param".
std::string PayloadClassName(const std::type_info& type);

// Common base of every object sent on the event bus; a listener downcasts it with `As<T>()` or `PayloadCast`,
// which raise `PayloadCastError` rather than hand out a payload of the wrong class.
class EventPayload
{
public:
    virtual ~EventPayload() = default;

    template <typename T> bool Is() const
    {
        static_assert(std::is_base_of_v<EventPayload, T>, "payload classes derive from EventPayload");
        return dynamic_cast<const T*>(this) != nullptr;
    }

    template <typename T> T& As() { return const_cast<T&>(std::as_const(*this).As<T>()); }

    template <typename T> const T& As() const
    {
        static_assert(std::is_base_of_v<EventPayload, T>, "payload classes derive from EventPayload");
        if (const T* payload = dynamic_cast<const T*>(this)) {
            return *payload;
        }
        throw PayloadCastError(PayloadClassName(typeid(T)), PayloadClassName(typeid(*this)));
    }

protected:
    // Copies are made of the concrete payload only, never sliced to the base.
    EventPayload() = default;
    EventPayload(const EventPayload&) = default;
    EventPayload(EventPayload&&) = default;
    EventPayload& operator=(const EventPayload&) = default;
    EventPayload& operator=(EventPayload&&) = default;
};

// Reads a payload that a listener requires: a null payload or one of another class raises `PayloadCastError`.
template <typename T> T& PayloadCast(EventPayload* payload)
{
    if (payload == nullptr) {
        throw PayloadCastError(PayloadClassName(typeid(T)), "null");
    }
    return payload->As<T>();
}

template <typename T> const T& PayloadCast(const EventPayload* payload)
{
    if (payload == nullptr) {
        throw PayloadCastError(PayloadClassName(typeid(T)), "null");
    }
    return payload->As<T>();
}

} // namespace game
