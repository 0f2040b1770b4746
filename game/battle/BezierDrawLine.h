#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// A diamond that flies along a Bézier curve into the result screen's safebox: its way points are the curve's
// control points, sampled once when it starts. It pops up after a random delay, then hops along the samples
// (`add` samples per step, at most one step a frame), and at the end hides its picture, destroys itself and
// calls `closeAciton`.
class BezierDrawLine final : public engine::Component
{
public:
    BezierDrawLine() = default;

    static void Reflect(engine::TypeBuilder<BezierDrawLine>& builder);

    // The point at `t` (0..1) of the Bézier curve with these control points: repeated linear interpolation
    // between neighbours until one point is left. One point is the curve; none gives the origin.
    static glm::vec3 CurvePoint(std::vector<glm::vec3> points, float t);

    // The pop-up's two delays added: the flyer with the greatest lands last.
    float OverTime() const { return overTime; }
    // Run when the flight ends (may be unset).
    std::function<void()> closeAciton;

    engine::Ref<engine::GameObject> Player() const { return player; }
    bool Flying() const { return canMove && isMove; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SampleCurve();
    void CreatePlayer();
    engine::Coroutine PopUp();
    void Land();

    std::vector<engine::Ref<engine::Transform>> wayPoint;
    std::int32_t pointCount = 100;
    std::vector<std::shared_ptr<const engine::Sprite>> diamondSp;
    // The picture's size in canvas units.
    glm::vec2 size{90.0f, 90.0f};
    bool startAniTime = true;
    // Seconds between two steps.
    float _time = 0.01f;
    std::int32_t add = 2;

    float time1 = 0.0f;
    float time2 = 0.0f;
    float overTime = 0.0f;
    std::vector<glm::vec3> m_Points;
    engine::Ref<engine::GameObject> player;
    bool canMove = false;
    bool isMove = false;
    std::int32_t lineItem = 0;
    float _curTimer = 0.0f;
};

} // namespace game
