#include "game/battle/ShowDamageAni.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/PoolManager.h"

#include <cmath>
#include <string>

namespace game {

void ShowDamageAni::Reflect(engine::TypeBuilder<ShowDamageAni>& builder)
{
    builder.Field("txtShowDamage", &ShowDamageAni::txtShowDamage).Field("dis", &ShowDamageAni::dis);
}

void ShowDamageAni::Show(std::int32_t damage, engine::Color color)
{
    transform().SetLocalPosition(glm::vec3(0.0f));
    temp = color.WithAlpha(0.0f);
    const float value =
        engine::Random::Range(0.9f * static_cast<float>(damage), 1.1f * static_cast<float>(damage));
    if (txtShowDamage) {
        txtShowDamage->SetColor(color);
        txtShowDamage->SetText(std::to_string(static_cast<std::int64_t>(std::trunc(value))));
    }
    glm::vec3 direction(engine::Random::Range(-dis, dis), engine::Random::Range(-dis, dis), 0.0f);
    direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0.0f, 1.0f, 0.0f);
    const engine::Ref<ShowDamageAni> self(*this);
    engine::DOLocalMove(transform(), direction * kFlyDistance, 0.5f).OnComplete([self] {
        if (!self || !self->txtShowDamage) {
            return;
        }
        engine::DOColor(*self->txtShowDamage, self->temp, 0.8f).OnComplete([self] {
            if (!self) {
                return;
            }
            if (self->txtShowDamage) {
                self->txtShowDamage->SetColor(self->txtShowDamage->color().WithAlpha(1.0f));
            }
            PoolManager::Instance().HideObject(engine::Ref<engine::GameObject>(self->gameObject()));
        });
    });
}

} // namespace game
