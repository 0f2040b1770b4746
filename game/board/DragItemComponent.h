#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// One gun of the gun list's carousel: it grows towards `max` as it nears the list's centre line and, once
// within a step of it, reports its index (the list then shows that gun's stats), once per visit.
class DragItemComponent final : public engine::Component
{
public:
    using Handler = std::function<void(int32_t)>;
    // The carousel counts distance in steps of this many UI units: 20 steps away an item has its normal
    // size, within one it is on the centre line.
    static constexpr float kUnitsPerStep = 25.0f;

    static void Reflect(engine::TypeBuilder<DragItemComponent>& builder);

    void Init(int32_t i, engine::Transform& center, Handler handler);

    engine::Image* Img() const { return img.TryGet(); }
    int32_t Index() const { return index; }

protected:
    void Update() override;

private:
    Handler m_Handler;
    engine::Ref<engine::Transform> m_Center;
    glm::vec3 max{1.2f, 1.2f, 1.2f};
    int32_t index = 0;
    bool sended = false;
    engine::Ref<engine::Image> img;
    glm::vec3 pos{0.0f};
};

} // namespace game
