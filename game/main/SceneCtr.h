#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Canvas;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The base of the three scene controllers: it hands the scene's canvas and its three UI layer roots (hidden,
// normal windows, top-most windows) to the window manager when the controller is created.
class SceneCtr : public engine::Component
{
public:
    SceneCtr() = default;
    SceneCtr(const SceneCtr&) = delete;
    SceneCtr& operator=(const SceneCtr&) = delete;

    static void Reflect(engine::TypeBuilder<SceneCtr>& builder);

    engine::Ref<engine::Canvas> Canvas() const { return m_Canvas; }

protected:
    // Each controller's own OnAwake calls this one first.
    virtual void OnAwake();

    void Awake() final { OnAwake(); }

    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Transform> m_UIHide;
    engine::Ref<engine::Transform> m_UIActive;
    engine::Ref<engine::Transform> m_UIFirst;
};

} // namespace game
