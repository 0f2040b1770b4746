#include "game/ui/UIArg.h"

#include "game/ui/UIBase.h"

namespace game {

namespace {

template <class T> const T* Held(const std::any& value)
{
    return std::any_cast<T>(&value);
}

std::string Kind(const std::any& value)
{
    if (!value.has_value()) {
        return "nothing";
    }
    if (Held<std::string>(value)) {
        return "a text";
    }
    if (Held<std::int32_t>(value)) {
        return "an int";
    }
    if (Held<double>(value)) {
        return "a number";
    }
    if (Held<EventPayload*>(value)) {
        return "an event payload";
    }
    if (Held<engine::Ref<UIBase>>(value)) {
        return "a window";
    }
    return std::string("a value of type ") + value.type().name();
}

[[noreturn]] void ThrowKind(const std::any& value, std::string_view wanted)
{
    throw UIArgError("window argument: " + std::string(wanted) + " was read, but the opener passed " +
                     Kind(value));
}

} // namespace

UIArg::UIArg(UIBase& window) : m_Value(engine::Ref<UIBase>(window)) {}

UIArg UIArg::Any(std::any value)
{
    UIArg arg;
    arg.m_Value = std::move(value);
    return arg;
}

bool UIArg::IsText() const
{
    return Held<std::string>(m_Value) != nullptr;
}
bool UIArg::IsInt() const
{
    return Held<std::int32_t>(m_Value) != nullptr;
}
bool UIArg::IsNumber() const
{
    return IsInt() || Held<double>(m_Value) != nullptr;
}
bool UIArg::IsPayload() const
{
    return Held<EventPayload*>(m_Value) != nullptr;
}
bool UIArg::IsWindow() const
{
    return Held<engine::Ref<UIBase>>(m_Value) != nullptr;
}

const std::string& UIArg::Text() const
{
    if (const auto* text = Held<std::string>(m_Value)) {
        return *text;
    }
    ThrowKind(m_Value, "a text");
}

std::int32_t UIArg::Int() const
{
    if (const auto* number = Held<std::int32_t>(m_Value)) {
        return *number;
    }
    ThrowKind(m_Value, "an int");
}

double UIArg::Number() const
{
    if (const auto* number = Held<std::int32_t>(m_Value)) {
        return *number;
    }
    if (const auto* number = Held<double>(m_Value)) {
        return *number;
    }
    ThrowKind(m_Value, "a number");
}

EventPayload* UIArg::Payload() const
{
    if (const auto* payload = Held<EventPayload*>(m_Value)) {
        return *payload;
    }
    ThrowKind(m_Value, "an event payload");
}

engine::Ref<UIBase> UIArg::Window() const
{
    if (const auto* window = Held<engine::Ref<UIBase>>(m_Value)) {
        return *window;
    }
    ThrowKind(m_Value, "a window");
}

} // namespace game
