#include "game/battle/LocationIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/system/Screen.h"

#include <cmath>

namespace game {

void LocationIndicator::Reflect(engine::TypeBuilder<LocationIndicator>& builder)
{
    builder.Field("offScreenPositionOffset", &LocationIndicator::offScreenPositionOffset)
        .Field("onScreenPositionOffset", &LocationIndicator::onScreenPositionOffset)
        .Field("onScreenPositionOffsetArrow", &LocationIndicator::onScreenPositionOffsetArrow)
        .Field("UiRotational", &LocationIndicator::UiRotational)
        .Field("UiStational", &LocationIndicator::UiStational)
        .Field("t", &LocationIndicator::t);
}

LocationIndicator::Placement LocationIndicator::Place(const glm::vec3& screen, const glm::vec2& centre,
                                                      float offset)
{
    glm::vec3 v = screen - glm::vec3(centre, 0.0f);
    if (v.z < 0.0f) {
        v = -v;
    }
    const float angle = std::atan2(v.y, v.x) - kQuarterTurn;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float m = c / s;
    const float bx = centre.x * offset;
    const float by = centre.y * offset;
    float y = c > 0.0f ? by : -by;
    float x = -y / m;
    if (x > bx) {
        x = bx;
        y = -m * bx;
    } else if (x < -bx) {
        x = -bx;
        y = m * bx;
    }
    return {glm::vec2(x, y), angle * kDegreesPerRadian};
}

void LocationIndicator::Init(engine::Ref<engine::Camera> camera, engine::Ref<engine::Transform> target)
{
    m_CamerMain = std::move(camera);
    targetTransform = std::move(target);
}

void LocationIndicator::SetShowing(bool value)
{
    showing = value;
    if (gameObject().ActiveSelf() == value) {
        gameObject().SetActive(!value);
    }
}

void LocationIndicator::SetInfo(engine::Ref<engine::Transform> target, int /*num*/)
{
    targetTransform = std::move(target);
}

void LocationIndicator::Hide()
{
    engine::Object::Destroy(gameObject());
}

void LocationIndicator::Start()
{
    vector3_1 = glm::vec3(static_cast<float>(engine::Screen::Width()) / 2.0f,
                          static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f);
    if (UiStational) {
        UiStational->SetPosition(glm::vec3(0.0f, 10000.0f, 0.0f));
    }
}

void LocationIndicator::Update()
{
    if (!m_CamerMain || !targetTransform) {
        return;
    }
    const glm::vec3 screen = m_CamerMain->WorldToScreenPoint(targetTransform->Position() + t);
    PlaceAt(Place(screen, glm::vec2(vector3_1), offScreenPositionOffset));
}

void LocationIndicator::PlaceAt(const Placement& placement)
{
    const glm::vec3 point(placement.position.x + vector3_1.x, placement.position.y + vector3_1.y, 0.0f);
    if (UiStational) {
        UiStational->SetPosition(point);
    }
    if (UiRotational) {
        UiRotational->SetPosition(point);
        UiRotational->SetEulerAngles(glm::vec3(0.0f, 0.0f, placement.angleDegrees));
    }
}

} // namespace game
