#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/UIArg.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

// The base of every window component: the window's lifecycle steps, its argument, the back key, button
// registration with the press-scale animation, and finding widgets below the window's root.
//
// Lifecycle: the engine's Awake, OnEnable, Start and OnDestroy are taken here and handed on as OnAwake,
// OnBaseEnable, OnStart and (after the window's stack entry is popped) BeforOnDestroy; override those. Update
// and LateUpdate stay free for the window. Windows are opened through `UIMgr::LoadUIByName` or `OpenUI`,
// which place them and stack them; `Show(arg)` is then called by the opener.
//
// How a window registers (in game/core/GameComponents.cpp), so a prefab can name it and set its fields; the
// base's "UI" field comes with `Inherit<UIBase>()`, references are paths below the prefab's root:
//
//   class RateView : public UIBase {
//   public:
//       static void Reflect(engine::TypeBuilder<RateView>& b)
//       {
//           b.Inherit<UIBase>().Field("btnClose", &RateView::btnClose).Field("stars", &RateView::stars);
//       }
//   private:
//       engine::Ref<engine::Button> btnClose;
//       std::vector<engine::Ref<engine::Image>> stars;
//   };
//   engine::ComponentRegistry::Register<RateView>("RateView");
//
//   prefab: {"type": "RateView", "UI": {"ref": "Panel"}, "btnClose": {"ref": "Panel/btnClose"}, ...}
class UIBase : public engine::Component
{
public:
    using ButtonClick = std::function<void(engine::Transform&)>;
    using BUttonClickInt = std::function<void(engine::Transform&, std::int32_t)>;

    UIBase() = default;
    ~UIBase() override = default;

    static void Reflect(engine::TypeBuilder<UIBase>& b);

    // The window's argument, whatever its opener passes; the base does nothing.
    virtual void Show(const UIArg& arg = {});
    // Another window was opened over this one.
    virtual void ViewOut() {}
    // The window over this one was destroyed; this one is the top again (and has the back key).
    virtual void ViewGoBack() {}
    // The back key went down while this window held it.
    virtual void OnPhoneClickBack() {}
    // Destroys the window's own object (at the end of the frame).
    virtual void Close();

    // Opens a window through `UIMgr::LoadUIByName(uiName, parent, regist)`; a null parent means the manager's
    // normal layer (m_UIActive). Ordinary pop-ups pass `regist` false so their templates load afresh.
    engine::Ref<UIBase> OpenUI(std::string_view uiName, bool regist, engine::Transform* parent = nullptr);

    // Click listeners that call `callback` with the button's transform (and `i`).
    void RegBtnClick(engine::Button& button, ButtonClick callback);
    void RegBtnClick(engine::Button& button, BUttonClickInt callback, std::int32_t i);
    // The press animation on `target` (0.1 s of unscaled time, shrinking to 80% at mid-time and back), then
    // `action`. Ignored while an earlier press animation of this window is still running.
    void ClickScaleAni(engine::Transform& target, std::function<void()> action = {});
    // Plays the sound effect `name`; windows use "ui_button".
    void PlayBtnClickSound(std::string_view name = "ui_button");
    // Makes this window's OnPhoneClickBack the back-key action.
    void RegisterPhoneClickBack();

    // A press animation of this window is running.
    bool ClickAni() const { return clickAni; }

    // Widgets below the window's root: a name is searched depth-first through the whole subtree (inactive
    // objects included), a path "A/B" is followed from the root. Empty when there is none; the Required forms
    // throw std::runtime_error naming the window and what was looked for.
    engine::Ref<engine::GameObject> FindChild(std::string_view nameOrPath) const;
    engine::GameObject& FindChildRequired(std::string_view nameOrPath) const;
    template <class T> engine::Ref<T> FindInChild(std::string_view nameOrPath) const
    {
        engine::Ref<engine::GameObject> found = FindChild(nameOrPath);
        return found ? found->GetComponent<T>() : engine::Ref<T>();
    }
    template <class T> T& FindInChildRequired(std::string_view nameOrPath) const
    {
        engine::Ref<T> found = FindChildRequired(nameOrPath).GetComponent<T>();
        if (!found) {
            ThrowMissingWidget("the object '" + std::string(nameOrPath) + "' below its root has no " +
                               engine::TypeName(typeid(T)));
        }
        return *found;
    }

    // A scene object of the window, set in its prefab.
    engine::Ref<engine::GameObject> UI;

protected:
    virtual void OnAwake() {}
    virtual void OnBaseEnable() {}
    virtual void OnStart() {}
    virtual void BeforOnDestroy() {}

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void OnDestroy() final;

    bool clickAni = false;

private:
    [[noreturn]] void ThrowMissingWidget(const std::string& problem) const;
};

} // namespace game
