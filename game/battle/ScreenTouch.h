#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Animation;
class Camera;
class GraphicRaycaster;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// Turns the raw pointer and keys into the battle's input events: "TouchBegin", "TouchMove" (each frame the
// finger is down, with its movement), "TouchEnd", and "KeyDown" / "KeyUp" / "KeySpaceDown" for the desktop
// keys. Presses and releases over the UI its ray-caster knows are left to the UI.
class ScreenTouch final : public engine::Component
{
public:
    ScreenTouch() = default;

    static void Reflect(engine::TypeBuilder<ScreenTouch>& builder);

    // The UI whose elements keep a press from the battle (the result screen's, once it opens).
    void SetGraphicRaycaster(engine::Ref<engine::GraphicRaycaster> raycaster)
    {
        m_graphicRaycaster = raycaster;
    }
    bool HaveTouch() const { return m_haveTouch; }

protected:
    void Start() override;
    void Update() override;

private:
    void ForwardKeys();
    glm::vec3 PointerPosition() const;
    bool IsOverUI(const glm::vec3& point);
    void SendTouch(const char* name, const glm::vec3& pos);

    bool m_haveTouch = false;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GraphicRaycaster> m_graphicRaycaster;
    engine::Ref<engine::Animation> m_weaponAnimation;
    glm::vec3 m_lastTouch{0.0f};
    engine::PointerEventData m_pointer;
    std::vector<engine::RaycastResult> m_hits;
};

} // namespace game
