#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

// Put on a canvas: when created, its scaler matches the width on screens narrower than 0.5625 (width /
// height), else the height, as the window manager does for the scene's canvas.
class SetCanvas final : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SetCanvas>& b);

protected:
    void Awake() override;
};

} // namespace game
