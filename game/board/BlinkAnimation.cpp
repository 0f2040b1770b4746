#include "game/board/BlinkAnimation.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

BlinkAnimation* s_Instance = nullptr;

} // namespace

void BlinkAnimation::Reflect(engine::TypeBuilder<BlinkAnimation>& builder)
{
    builder.Field("m_Effect_Obj", &BlinkAnimation::m_Effect_Obj);
}

BlinkAnimation* BlinkAnimation::Instance()
{
    return s_Instance;
}

void BlinkAnimation::Awake()
{
    s_Instance = this;
    engine::Transform& self = transform();
    if (self.ChildCount() >= 2) {
        righta = engine::Ref<engine::Transform>(self.GetChild(0));
        lefta = engine::Ref<engine::Transform>(self.GetChild(1));
        imgRight = righta->gameObject().GetComponent<engine::Image>();
        imgLeft = lefta->gameObject().GetComponent<engine::Image>();
    }
    if (m_Effect_Obj) {
        m_Effect = engine::Instantiate(m_Effect_Obj, self.Parent().TryGet());
        if (m_Effect) {
            m_Effect->SetActive(false);
        }
    }
}

void BlinkAnimation::Start()
{
    m_Started = true;
    if (!m_Action) {
        gameObject().SetActive(false);
    }
}

void BlinkAnimation::OnDestroy()
{
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void BlinkAnimation::PlayBlinkAnimation(const glm::vec3& pos, std::shared_ptr<const engine::Sprite> sp,
                                        DoneAction action)
{
    if (m_Effect) {
        m_Effect->transform().SetPosition(pos);
        m_Effect->SetActive(true);
        m_Effect->transform().SetAsLastSibling();
    }
    transform().SetPosition(pos);
    transform().SetAsLastSibling();
    if (imgRight) {
        imgRight->SetSprite(sp);
    }
    if (imgLeft) {
        imgLeft->SetSprite(std::move(sp));
    }
    // One merge at a time: the one still flying lands before the next takes the animation.
    Complete();
    m_Action = std::move(action);
    if (gameObject().ActiveSelf()) {
        // Shown again before the last run ended: start the flight over.
        gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
}

void BlinkAnimation::OnEnable()
{
    if (!m_Action || !righta || !lefta) {
        return;
    }
    engine::DOKill(*righta);
    engine::DOKill(*lefta);
    righta->SetLocalPosition({0.0f, righta->LocalPosition().y, 0.0f});
    lefta->SetLocalPosition({0.0f, lefta->LocalPosition().y, 0.0f});
    // Both halves of each flight are made now, so the frames of the flight make nothing.
    const engine::Ref<BlinkAnimation> self(*this);
    engine::DOTween::Sequence()
        .Append(engine::DOLocalMoveX(*righta, kSpread, kHalfSeconds))
        .Append(engine::DOLocalMoveX(*righta, 0.0f, kHalfSeconds))
        .AppendCallback([self] {
            if (self) {
                self->Finish();
            }
        })
        .SetTarget(*righta);
    engine::DOTween::Sequence()
        .Append(engine::DOLocalMoveX(*lefta, -kSpread, kHalfSeconds))
        .Append(engine::DOLocalMoveX(*lefta, 0.0f, kHalfSeconds))
        .SetTarget(*lefta);
}

void BlinkAnimation::Complete()
{
    if (!m_Action) {
        return;
    }
    if (righta) {
        engine::DOKill(*righta);
    }
    if (lefta) {
        engine::DOKill(*lefta);
    }
    Finish();
}

void BlinkAnimation::Finish()
{
    gameObject().SetActive(false);
    if (m_Effect) {
        m_Effect->SetActive(false);
    }
    DoneAction action = std::move(m_Action);
    m_Action = nullptr;
    if (action) {
        action();
    }
}

} // namespace game
