#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Text;
} // namespace engine

namespace game {

class AssetChangeArgs;
class UIBase;

// Small widget helpers shared by the side windows (stamina, safebox, roulette, tasks, diamond shop).
namespace feature_ui {

// Shows or hides an object; an empty reference is left alone (a layout may leave an optional part out).
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) {
        SetShown(engine::Ref<engine::GameObject>(component->gameObject()), shown);
    }
}
void SetText(const engine::Ref<engine::Text>& text, std::string value);

// The object at `path` below `component`'s object, or empty.
template <class T>
engine::Ref<engine::GameObject> ChildOf(const engine::Ref<T>& component, std::string_view path)
{
    if (!component) {
        return {};
    }
    engine::Ref<engine::Transform> child = component->transform().Find(path);
    return child ? engine::Ref<engine::GameObject>(child->gameObject()) : engine::Ref<engine::GameObject>();
}

// Opens the reward popup "WindowsView" over `opener`, in its layer, with `args`. Without the popup's resource
// its close action runs at once, so a grant never leaves the opener waiting for a window that will not come.
void OpenAssetWindow(UIBase& opener, AssetChangeArgs args);

} // namespace feature_ui

} // namespace game
