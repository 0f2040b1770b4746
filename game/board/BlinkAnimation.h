#pragma once

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Prefab;
class Sprite;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The merge animation: two copies of the merging gun fly apart and back together over the target slot in
// 0.3 s, then the merge-done callback runs once. One instance lives in the board's window resource.
class BlinkAnimation final : public engine::Component
{
public:
    static constexpr float kHalfSeconds = 0.15f;
    static constexpr float kSpread = 400.0f;

    BlinkAnimation() = default;
    BlinkAnimation(const BlinkAnimation&) = delete;
    BlinkAnimation& operator=(const BlinkAnimation&) = delete;

    static void Reflect(engine::TypeBuilder<BlinkAnimation>& builder);
    // The board's instance, null when no board is loaded.
    static BlinkAnimation* Instance();

    // The merge-done callback keeps its captures in place (a few handles and ids), so a merge allocates
    // nothing for it.
    using DoneAction = engine::InlineFunction<void()>;

    void PlayBlinkAnimation(const glm::vec3& pos, std::shared_ptr<const engine::Sprite> sp,
                            DoneAction action);
    bool Playing() const { return static_cast<bool>(m_Action); }
    // Ends a running animation at once and runs its callback; nothing when none runs.
    void Complete();

    // The merge flash, instantiated once under the animation's parent.
    std::shared_ptr<const engine::Prefab> m_Effect_Obj;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Finish();

    engine::Ref<engine::GameObject> m_Effect;
    engine::Ref<engine::Transform> righta;
    engine::Ref<engine::Transform> lefta;
    engine::Ref<engine::Image> imgRight;
    engine::Ref<engine::Image> imgLeft;
    DoneAction m_Action;
    bool m_Started = false;
};

} // namespace game
