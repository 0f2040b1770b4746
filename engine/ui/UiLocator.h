#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class GameObject;

// Tells scripted input where an object is on the screen: the centre of a UI element's rectangle, or the
// position of any other object under a canvas (both in screen pixels, as overlay canvases draw), else the
// object's world position read as pixels.
class UiLocator
{
public:
    UiLocator() = delete;

    static std::optional<glm::vec2> Locate(GameObject& object);
};

} // namespace engine
