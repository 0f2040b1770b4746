#include "game/board/DragItemComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

namespace game {

void DragItemComponent::Reflect(engine::TypeBuilder<DragItemComponent>& builder)
{
    builder.Field("img", &DragItemComponent::img).Field("max", &DragItemComponent::max);
}

void DragItemComponent::Init(int32_t i, engine::Transform& center, Handler handler)
{
    index = i;
    m_Center = engine::Ref<engine::Transform>(center);
    m_Handler = std::move(handler);
    sended = false;
}

void DragItemComponent::Update()
{
    engine::Transform& self = transform();
    pos = self.LocalPosition();
    if (pos.z != 0.0f) {
        pos.z = 0.0f;
        self.SetLocalPosition(pos);
    }
    engine::Transform* center = m_Center.TryGet();
    if (!center) {
        return;
    }
    // The distance from the centre line in the list's own units, so the look does not depend on the screen.
    const glm::vec4 at = center->WorldToLocalMatrix() * glm::vec4(self.Position(), 1.0f);
    const float a = std::abs(at.x) / kUnitsPerStep * 0.05f;
    const float k = std::clamp(a, 0.0f, 1.0f);
    self.SetLocalScale(max + (glm::vec3(1.0f) - max) * k);
    if (a < 0.05f) {
        if (!sended) {
            sended = true;
            if (m_Handler) {
                m_Handler(index);
            }
        }
    } else {
        sended = false;
    }
}

} // namespace game
