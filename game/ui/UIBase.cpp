#include "game/ui/UIBase.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/model/SoundManager.h"
#include "game/ui/UIMgr.h"

#include <stdexcept>

namespace game {

namespace {

engine::Transform* FindByName(engine::Transform& parent, std::string_view name)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        if (child.gameObject().Name() == name) {
            return &child;
        }
        if (engine::Transform* found = FindByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void UIBase::Reflect(engine::TypeBuilder<UIBase>& b)
{
    b.Field("UI", &UIBase::UI);
}

void UIBase::Show(const UIArg& /*arg*/) {}

void UIBase::Close()
{
    engine::Object::Destroy(gameObject());
}

engine::Ref<UIBase> UIBase::OpenUI(std::string_view uiName, bool regist, engine::Transform* parent)
{
    UIMgr& manager = UIMgr::Instance();
    if (parent == nullptr) {
        parent = manager.UIActive().TryGet();
    }
    return manager.LoadUIByName(uiName, parent, regist);
}

void UIBase::RegBtnClick(engine::Button& button, ButtonClick callback)
{
    engine::Ref<engine::Transform> target(button.transform());
    button.OnClick().Add([target, callback = std::move(callback)] {
        if (engine::Transform* transform = target.TryGet()) {
            callback(*transform);
        }
    });
}

void UIBase::RegBtnClick(engine::Button& button, BUttonClickInt callback, std::int32_t i)
{
    engine::Ref<engine::Transform> target(button.transform());
    button.OnClick().Add([target, i, callback = std::move(callback)] {
        if (engine::Transform* transform = target.TryGet()) {
            callback(*transform, i);
        }
    });
}

void UIBase::ClickScaleAni(engine::Transform& target, std::function<void()> action)
{
    if (clickAni) {
        return;
    }
    clickAni = true;
    // The window may go before its tween does (the target is usually one of its children).
    engine::Ref<UIBase> self(this);
    engine::DOScale(target, glm::vec3(0.0f), UIMgr::kClickScaleSeconds)
        .SetEase(UIMgr::Instance().OnButtonClickScaleCurve())
        .SetUpdate(true)
        .OnComplete([self, action = std::move(action)] {
            if (UIBase* window = self.TryGet()) {
                window->clickAni = false;
                if (action) {
                    action();
                }
            }
        })
        .OnKill([self] {
            if (UIBase* window = self.TryGet()) {
                window->clickAni = false;
            }
        });
}

void UIBase::PlayBtnClickSound(std::string_view name)
{
    SoundManager::Instance().PlayAudio(name);
}

void UIBase::RegisterPhoneClickBack()
{
    engine::Ref<UIBase> self(this);
    UIMgr::Instance().SetPhoneClickBack([self] {
        if (UIBase* window = self.TryGet()) {
            window->OnPhoneClickBack();
        }
    });
}

engine::Ref<engine::GameObject> UIBase::FindChild(std::string_view nameOrPath) const
{
    engine::Transform& root = transform();
    engine::Transform* found = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        found = root.Find(nameOrPath).TryGet();
    } else {
        found = FindByName(root, nameOrPath);
    }
    return found ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
}

engine::GameObject& UIBase::FindChildRequired(std::string_view nameOrPath) const
{
    engine::Ref<engine::GameObject> found = FindChild(nameOrPath);
    if (!found) {
        ThrowMissingWidget("no object '" + std::string(nameOrPath) + "' below its root");
    }
    return *found;
}

void UIBase::ThrowMissingWidget(const std::string& problem) const
{
    throw std::runtime_error("window '" + gameObject().Name() + "': " + problem);
}

void UIBase::Awake()
{
    OnAwake();
}

void UIBase::OnEnable()
{
    OnBaseEnable();
}

void UIBase::Start()
{
    OnStart();
}

void UIBase::OnDestroy()
{
    if (UIMgr::HasInstance()) {
        UIMgr::Instance().RemoveView();
    }
    BeforOnDestroy();
}

} // namespace game
