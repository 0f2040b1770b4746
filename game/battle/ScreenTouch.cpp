#include "game/battle/ScreenTouch.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"

namespace game {

namespace {

struct KeyCode
{
    engine::KeyCode key;
    std::int32_t code;
};

constexpr KeyCode kMoveKeys[] = {{engine::KeyCode::W, 119},
                                 {engine::KeyCode::S, 115},
                                 {engine::KeyCode::A, 97},
                                 {engine::KeyCode::D, 100}};

} // namespace

void ScreenTouch::Reflect(engine::TypeBuilder<ScreenTouch>& builder)
{
    builder.Field("m_graphicRaycaster", &ScreenTouch::m_graphicRaycaster);
}

void ScreenTouch::Start()
{
    if (const engine::Ref<engine::GameObject> gun = engine::GameObject::Find("AK47_anim")) {
        m_weaponAnimation = gun->GetComponent<engine::Animation>();
    }
}

void ScreenTouch::ForwardKeys()
{
    Dispatcher& bus = Dispatcher::Instance();
    if (engine::Input::GetKeyDown(engine::KeyCode::J) && m_weaponAnimation) {
        m_weaponAnimation->Play("Multiple_Shot");
    }
    for (const KeyCode& key : kMoveKeys) {
        if (engine::Input::GetKeyDown(key.key)) {
            ButtonArgs args;
            args.button = key.code;
            bus.Notify("KeyDown", args);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        bus.Notify("KeySpaceDown");
    }
    for (const KeyCode& key : kMoveKeys) {
        if (engine::Input::GetKeyUp(key.key)) {
            ButtonArgs args;
            args.button = key.code;
            bus.Notify("KeyUp", args);
        }
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) {
        bus.Notify("KeySpaceDown");
    }
}

glm::vec3 ScreenTouch::PointerPosition() const
{
    if (engine::Input::TouchCount() > 0) {
        return glm::vec3(engine::Input::GetTouch(0).Position, 0.0f);
    }
    return glm::vec3(engine::Input::MousePosition(), 0.0f);
}

bool ScreenTouch::IsOverUI(const glm::vec3& point)
{
    if (!m_graphicRaycaster) {
        return false;
    }
    m_pointer.Position = glm::vec2(point);
    m_hits.clear();
    m_graphicRaycaster->Raycast(m_pointer, m_hits);
    return !m_hits.empty();
}

void ScreenTouch::SendTouch(const char* name, const glm::vec3& pos)
{
    TouchArgs args;
    args.pos = pos;
    args.deltaMove = pos - m_lastTouch;
    m_lastTouch = pos;
    Dispatcher::Instance().Notify(name, args);
}

void ScreenTouch::Update()
{
    ForwardKeys();
    const glm::vec3 pos = PointerPosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (IsOverUI(pos)) {
            return;
        }
        m_haveTouch = true;
        SendTouch("TouchBegin", pos);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (IsOverUI(pos)) {
            return;
        }
        Dispatcher::Instance().Notify("TouchEnd");
        m_haveTouch = false;
    } else if (m_haveTouch) {
        SendTouch("TouchMove", pos);
    }
}

} // namespace game
