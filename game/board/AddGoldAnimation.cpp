#include "game/board/AddGoldAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/battle/PoolManager.h"
#include "game/model/ExtendTool.h"

#include <algorithm>
#include <string>

namespace game {

void AddGoldAnimation::Reflect(engine::TypeBuilder<AddGoldAnimation>& builder)
{
    builder.Field("txt", &AddGoldAnimation::txt);
}

void AddGoldAnimation::Show(const Decimal& num, engine::Transform* parent, const engine::Transform& pos)
{
    timer = 0.0f;
    engine::Transform& self = transform();
    if (!self.Parent() && parent != nullptr) {
        self.SetParent(parent, false);
    }
    self.SetPosition(pos.Position());
    self.SetLocalScale({1.0f, 1.0f, 1.0f});
    self.SetAsLastSibling();
    m_StartY = self.LocalPosition().y;
    if (txt) {
        std::string text = "$";
        text += ExtendTool::GetFormatCoin(num, 1);
        txt->SetText(std::move(text));
        engine::Color color = txt->color();
        color.A = 1.0f;
        txt->SetColor(color);
    }
    gameObject().SetActive(true);
}

void AddGoldAnimation::Update()
{
    timer += engine::Time::DeltaTime();
    const float t = std::min(timer / kLifetime, 1.0f);
    engine::Transform& self = transform();
    glm::vec3 at = self.LocalPosition();
    // Eases out: quick at first, settling near the top.
    at.y = m_StartY + kRise * (1.0f - (1.0f - t) * (1.0f - t));
    self.SetLocalPosition(at);
    if (txt) {
        engine::Color color = txt->color();
        color.A = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        txt->SetColor(color);
    }
    if (timer > kLifetime) {
        PoolManager::Instance().HideObject(engine::Ref<engine::GameObject>(gameObject()));
    }
}

} // namespace game
