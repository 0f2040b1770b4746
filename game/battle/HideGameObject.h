#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// Marks one object that others can reach through `Instance()`; it does nothing else.
class HideGameObject final : public engine::Component
{
public:
    HideGameObject() = default;

    static void Reflect(engine::TypeBuilder<HideGameObject>&) {}
    // The last one made, empty once it is gone.
    static engine::Component* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
