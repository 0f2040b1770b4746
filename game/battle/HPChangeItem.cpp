/*
 * Shows an enemy's health loss as two bars, one set at once and one sliding after it. Show takes
 * the hit and fixes the start and end of the slide; Update moves the bar, keeps it over the enemy
 * and finally returns the object to the pool. SetView must have supplied a camera, or the bar is
 * never positioned.
 */
#include "game/battle/HPChangeItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/battle/PoolManager.h"
#include "game/core/BattleArgs.h"
#include "game/model/UtilTools.h"

#include <algorithm>

namespace game {

void HPChangeItem::Reflect(engine::TypeBuilder<HPChangeItem>& builder)
{
    builder.Field("imgBeforeHP", &HPChangeItem::imgBeforeHP)
        .Field("imgLaterHP", &HPChangeItem::imgLaterHP)
        .Field("offset", &HPChangeItem::offset);
}

void HPChangeItem::SetView(engine::Ref<engine::Camera> camera, engine::Ref<engine::Canvas> canvas)
{
    m_Camera = camera;
    UI_Canvas = canvas;
}

void HPChangeItem::Show(const DamageArgs& da, bool isReceived)
{
    m_shown = true;
    damageGo = da.damageGo;
    showTimer = 3.0f;
    timer = 0.0f;
    // A maximum below 1 is raised to 1, so the divisions below cannot divide by zero.
    const float hp = static_cast<float>(std::max(da.HP, 1));
    if (isReceived && imgBeforeHP) {
        imgBeforeHP->SetFillAmount(static_cast<float>(da.damageBeforeHP) / hp);
    }
    // A first hit on full health starts the slide at 1; otherwise it starts from the trailing
    // bar's present fill.
    current = da.HP == da.damageBeforeHP || !imgBeforeHP ? 1.0f : imgBeforeHP->FillAmount();
    later = da.damageLaterHP > 0 ? static_cast<float>(da.damageLaterHP) / hp : 0.0f;
    if (imgLaterHP) {
        imgLaterHP->SetFillAmount(later);
    }
    Place();
}

void HPChangeItem::Update()
{
    if (!m_shown) {
        return;
    }
    // Doubling the time ends the slide after 0.5 s: from 1.0 to 0.6, the fill is 0.8 after 0.25 s.
    timer += 2.0f * engine::Time::DeltaTime();
    if (imgBeforeHP) {
        imgBeforeHP->SetFillAmount(current + (later - current) * std::min(timer, 1.0f));
    }
    // The exact comparison works because Show assigns a literal 0 for a kill.
    if ((later == 0.0f && timer >= 1.0f) || !damageGo) {
        m_shown = false;
        PoolManager::Instance().HideObject(engine::Ref<engine::GameObject>(gameObject()));
        // The object will be reused, so both bars are handed back full.
        for (const engine::Ref<engine::Image>& bar : {imgBeforeHP, imgLaterHP}) {
            if (bar) {
                bar->SetFillAmount(1.0f);
            }
        }
        return;
    }
    Place();
}

void HPChangeItem::Place()
{
    if (!m_Camera || !damageGo) {
        return;
    }
    const glm::vec3 screen =
        UtilTools::WordToCanvasPos(*m_Camera, UI_Canvas.TryGet(), damageGo->transform().Position() + offset);
    // Behind the camera the bar has no place on the screen.
    transform().SetPosition(screen.z > 0.0f ? glm::vec3(screen.x, screen.y, 0.0f) : glm::vec3(-10000.0f));
}

} // namespace game
