#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Image;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// A reload shown as six bullet pictures that fly one after the other into a magazine, which slides a sixth of
// its way from `m_Start` toward `m_End` after each; at the end it calls its close action and destroys itself.
class ReloadingAni final : public engine::Component
{
public:
    static constexpr int kBullets = 6;
    static constexpr float kStepSeconds = 0.2f;

    ReloadingAni() = default;

    static void Reflect(engine::TypeBuilder<ReloadingAni>& builder);

    void Init(std::function<void()> close) { closeAction = std::move(close); }

protected:
    void Start() override;

private:
    engine::Coroutine Run();

    std::vector<engine::Ref<engine::Image>> items;
    engine::Ref<engine::Transform> m_Start;
    engine::Ref<engine::Transform> m_End;
    glm::vec3 m_StartPos{0.0f};
    glm::vec3 m_EndPos{0.0f};
    std::function<void()> closeAction;
};

} // namespace game
