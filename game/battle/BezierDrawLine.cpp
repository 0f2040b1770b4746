#include "game/battle/BezierDrawLine.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BezierDrawLine::Reflect(engine::TypeBuilder<BezierDrawLine>& builder)
{
    builder.Field("wayPoint", &BezierDrawLine::wayPoint)
        .Field("pointCount", &BezierDrawLine::pointCount)
        .Field("diamondSp", &BezierDrawLine::diamondSp)
        .Field("size", &BezierDrawLine::size)
        .Field("startAniTime", &BezierDrawLine::startAniTime)
        .Field("_time", &BezierDrawLine::_time)
        .Field("add", &BezierDrawLine::add);
}

glm::vec3 BezierDrawLine::CurvePoint(std::vector<glm::vec3> points, float t)
{
    if (points.empty()) {
        return glm::vec3(0.0f);
    }
    for (std::size_t count = points.size(); count > 1; --count) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            points[i] += (points[i + 1] - points[i]) * t;
        }
    }
    return points.front();
}

void BezierDrawLine::Awake()
{
    time1 = engine::Random::Range(0.1f, 1.0f);
    time2 = engine::Random::Range(0.1f, 1.0f);
    add = 2;
    overTime = time1 + time2;
}

void BezierDrawLine::Start()
{
    SampleCurve();
    CreatePlayer();
    if (startAniTime) {
        StartCoroutine(PopUp());
    } else {
        canMove = true;
        player->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void BezierDrawLine::SampleCurve()
{
    std::vector<glm::vec3> controls;
    controls.reserve(wayPoint.size());
    for (const engine::Ref<engine::Transform>& point : wayPoint) {
        if (point) {
            controls.push_back(point->Position());
        }
    }
    m_Points.clear();
    if (controls.empty() || pointCount <= 0) {
        return;
    }
    m_Points.reserve(static_cast<std::size_t>(pointCount));
    for (std::int32_t i = 0; i < pointCount; ++i) {
        m_Points.push_back(CurvePoint(controls, static_cast<float>(i) / static_cast<float>(pointCount)));
    }
    isMove = true;
}

void BezierDrawLine::CreatePlayer()
{
    engine::GameObject& go = engine::GameObject::Create<engine::RectTransform>("Diamond", transform().Root());
    auto& image = go.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    if (!diamondSp.empty()) {
        image.SetSprite(diamondSp[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(diamondSp.size())))]);
    }
    if (engine::Ref<engine::RectTransform> rect = go.GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(size);
    }
    go.transform().SetPosition(m_Points.empty() ? transform().Position() : m_Points.front());
    go.transform().SetLocalScale(glm::vec3(0.0f));
    player = engine::Ref<engine::GameObject>(go);
}

engine::Coroutine BezierDrawLine::PopUp()
{
    co_await engine::WaitForSeconds{time1};
    engine::DOScale(player->transform(), 1.3f, 0.3f);
    co_await engine::WaitForSeconds{time2};
    engine::DOScale(player->transform(), 1.0f, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    canMove = true;
    engine::DOScale(player->transform(), 0.5f, 2.0f);
}

void BezierDrawLine::Update()
{
    if (!canMove || !isMove) {
        return;
    }
    _curTimer += engine::Time::DeltaTime();
    if (_curTimer <= _time) {
        return;
    }
    _curTimer = 0.0f;
    if (player) {
        player->transform().SetPosition(m_Points[static_cast<std::size_t>(lineItem)]);
    }
    lineItem += add;
    if (lineItem >= static_cast<std::int32_t>(m_Points.size())) {
        Land();
    }
}

void BezierDrawLine::Land()
{
    canMove = false;
    engine::Object::Destroy(gameObject());
    if (player) {
        player->SetActive(false);
    }
    if (closeAciton) {
        // The action may open windows or destroy the result screen; it runs last.
        const std::function<void()> action = closeAciton;
        action();
    }
}

} // namespace game
