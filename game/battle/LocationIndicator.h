#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The battle HUD's arrow for one enemy: while the enemy is out of sight, the arrow sits where the line from
// the screen centre toward the enemy meets a rectangle a little inside the screen's edges, and turns to point
// along that line (an enemy behind the camera is mirrored through the centre first). The arrow's object is
// active exactly while the enemy is not on screen.
class LocationIndicator final : public engine::Component
{
public:
    // The arrow angle's offset, kept as the game has always had it (so an enemy level with the centre lands
    // on the side edge rather than dividing by zero).
    static constexpr float kQuarterTurn = 1.570796f;
    static constexpr float kDegreesPerRadian = 57.3f;

    struct Placement
    {
        glm::vec2 position{0.0f};  // relative to the screen centre
        float angleDegrees = 0.0f; // about the screen's z axis, 0 pointing up
    };

    LocationIndicator() = default;

    static void Reflect(engine::TypeBuilder<LocationIndicator>& builder);

    // Where the arrow goes for the target's screen point `screen` (pixels, z = depth in front of the camera)
    // on a screen whose centre is `centre`, with the arrows at `offset` of the half screen.
    static Placement Place(const glm::vec3& screen, const glm::vec2& centre, float offset);

    void Init(engine::Ref<engine::Camera> camera, engine::Ref<engine::Transform> target);
    bool Showing() const { return showing; }
    // True: the enemy is on screen, the arrow hides; false: the arrow shows.
    void SetShowing(bool value);
    void SetInfo(engine::Ref<engine::Transform> target, int num);
    // Destroys the arrow.
    void Hide();

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceAt(const Placement& placement);

    float offScreenPositionOffset = 1.0f;
    glm::vec3 onScreenPositionOffset{0.0f, 100.0f, 0.0f};
    glm::vec3 onScreenPositionOffsetArrow{0.0f, 100.0f, 0.0f};
    engine::Ref<engine::Camera> m_CamerMain;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> UiRotational;
    engine::Ref<engine::Transform> UiStational;
    bool showing = false;
    glm::vec3 vector3_1{0.0f};
    glm::vec3 t{0.0f, 1.0f, 0.0f};
};

} // namespace game
