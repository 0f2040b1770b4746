#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string_view>

namespace engine {
class Button;
} // namespace engine

namespace game {

class UIBase;

// The way the system pages' ordinary buttons work: a press plays the click sound "ui_button" and runs
// `action` (if any) once the page's press animation of that button has finished.
void RegAnimatedClick(UIBase& page, engine::Button& button, std::function<void()> action = {});

// A button that acts at once, without the press animation or the click sound.
void RegPlainClick(engine::Button& button, std::function<void()> action);

// Raises std::runtime_error naming the page and the field whose widget its window resource did not set.
[[noreturn]] void ThrowMissingField(const UIBase& page, std::string_view field);

// The widget a page's field refers to; a field the window resource left empty raises an error naming both.
template <class T> T& RequireField(const UIBase& page, const engine::Ref<T>& widget, std::string_view field)
{
    if (T* found = widget.TryGet()) {
        return *found;
    }
    ThrowMissingField(page, field);
}

} // namespace game
