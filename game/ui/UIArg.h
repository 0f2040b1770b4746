#pragma once

#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class EventPayload;
class UIBase;

// The argument a window's `Show` receives: nothing, a text (a scene name), a number, an event payload (not
// owned: copy what you need during Show) or another window. The accessors raise `UIArgError` when the
// argument holds something else, so a caller and a window that disagree are found at once.
class UIArg
{
public:
    UIArg() = default;
    UIArg(const char* text) : m_Value(std::string(text)) {}
    UIArg(std::string text) : m_Value(std::move(text)) {}
    UIArg(std::string_view text) : m_Value(std::string(text)) {}
    UIArg(std::int32_t number) : m_Value(number) {}
    UIArg(double number) : m_Value(number) {}
    UIArg(EventPayload* payload) : m_Value(payload) {}
    UIArg(EventPayload& payload) : m_Value(&payload) {}
    // A handle of any window class; it is kept as a handle of the base.
    template <class T> UIArg(const engine::Ref<T>& window) : m_Value(engine::Ref<UIBase>(window)) {}
    UIArg(UIBase& window);

    // Any other value, read back with `Value()` and std::any_cast.
    static UIArg Any(std::any value);

    bool IsEmpty() const { return !m_Value.has_value(); }
    bool IsText() const;
    bool IsInt() const;
    bool IsNumber() const;
    bool IsPayload() const;
    bool IsWindow() const;

    const std::string& Text() const;
    std::int32_t Int() const;
    // An int or a double argument as a double.
    double Number() const;
    // The payload (null when a null payload was passed).
    EventPayload* Payload() const;
    // The payload as `T`, or null when a null payload was passed or it is of another class.
    template <class T> T* PayloadAs() const { return dynamic_cast<T*>(Payload()); }
    engine::Ref<UIBase> Window() const;
    template <class T> engine::Ref<T> WindowAs() const { return Window().template As<T>(); }
    const std::any& Value() const { return m_Value; }

private:
    std::any m_Value;
};

// A window read its `Show` argument as a kind the caller did not pass.
class UIArgError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace game
