#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SingletonMono.h"
#include "game/ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class Prefab;
} // namespace engine

namespace game {

class EventPayload;

// The persistent window manager: opens windows by name from "UI/" + name (optionally keeping their
// templates), keeps the stack of open windows so the one underneath hears when it is the top again, hands the
// back key (escape) to the window that took it, once per frame, and shows the wait indicator
// ("UI_ShowOrHideWait") and the no-network page ("UI_NotNet") on request from the event bus.
class UIMgr final : public SingletonMono<UIMgr>
{
public:
    static constexpr const char* TypeName = "UIMgr";
    // Width / height below which canvases match the width, else the height.
    static constexpr float kMatchWidthRatio = 0.5625f;
    static constexpr float kClickScaleSeconds = 0.1f;

    // The game reaches it through Instance(); the public constructor is for the component registry.
    UIMgr();
    ~UIMgr() override;

    // Opens the window `uiName` under `parent`: its template comes from the kept ones when `resident` (loaded
    // and kept on first use), else it is loaded afresh and not kept. The window over which it opens gets
    // ViewOut; the new window is stacked when it has a UIBase. Returns its UIBase, or empty when it has none
    // or the resource is missing (logged "Resources no ui:" + name; nothing else changes).
    engine::Ref<UIBase> LoadUIByName(std::string_view uiName, engine::Transform* parent,
                                     bool resident = true);
    engine::Ref<UIBase> LoadUIByName(std::string_view uiName, engine::Transform& parent, bool resident = true)
    {
        return LoadUIByName(uiName, &parent, resident);
    }
    // The same loading and placement without the window stack; empty when the resource is missing.
    engine::Ref<engine::GameObject> LoadGameObject(std::string_view uiName, engine::Transform* parent,
                                                   bool resident = true);

    // Called by every window when it is destroyed: pops the top entry (whichever window it is); the new top,
    // if it still exists, takes the back key and gets ViewGoBack.
    void RemoveView();

    // The scene's canvas and layer roots (hidden, normal windows, top-most), then SetUICanvasScale().
    void SetCanvas(engine::Ref<engine::Canvas> canvas, engine::Ref<engine::Transform> uIHide,
                   engine::Ref<engine::Transform> uIActive, engine::Ref<engine::Transform> uIFirst);
    // The canvas's scaler matches the width on screens narrower than 0.5625 (width / height), else the
    // height.
    void SetUICanvasScale();
    // 0 (width) or 1 (height) for a screen of that size.
    static float MatchFor(int width, int height);

    bool CanBack() const { return m_CanBack; }
    void SetCanBack(bool canBack) { m_CanBack = canBack; }
    const engine::AnimationCurve& OnButtonClickScaleCurve() const { return m_OnButtonClickScaleCurve; }

    // What the back key does now (none: nothing). Windows take it with UIBase::RegisterPhoneClickBack.
    void SetPhoneClickBack(std::function<void()> action) { phoneClickBack = std::move(action); }
    bool HasPhoneClickBack() const { return static_cast<bool>(phoneClickBack); }

    // "UI_NotNet": opens "NoNetPanel" under the top-most layer, not kept; a payload given with the event is
    // handed to the page's Show.
    void NotNet(EventPayload* payload);
    // "UI_ShowOrHideWait" with a Dispatcher::Param: 1 shows the wait indicator (made on first use) and
    // turns the back key off; any other value hides it and turns the back key on.
    void ShowWait(EventPayload* param);

    // The names the open windows were opened under, bottom first (destroyed ones left out).
    std::vector<std::string> WindowNames() const;
    // The open window on top, empty when none is open or it was destroyed.
    engine::Ref<UIBase> TopWindow() const;
    engine::Ref<UIBase> LastUIBase() const { return m_LastUIBase; }
    engine::Ref<engine::GameObject> WaitGo() const { return waitGo; }

    engine::Ref<engine::Canvas> Canvas() const { return m_Canvas; }
    engine::Ref<engine::Transform> UIHide() const { return m_UIHide; }
    engine::Ref<engine::Transform> UIActive() const { return m_UIActive; }
    engine::Ref<engine::Transform> UIFirst() const { return m_UIFirst; }
    // The main menu's second-level root, set by its scene controller.
    engine::Ref<engine::Transform> Second() const { return m_Second; }
    void SetSecond(engine::Ref<engine::Transform> second) { m_Second = std::move(second); }

    // Forgets the kept templates (they are otherwise kept for the whole process); for tests.
    void ClearTemplates() { uiDic.clear(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct OpenWindow
    {
        engine::Ref<UIBase> m_Window;
        std::string m_Name;
    };

    std::shared_ptr<const engine::Prefab> FindTemplate(std::string_view uiName, bool resident);
    engine::Ref<engine::GameObject> Place(const engine::Prefab& prefab, engine::Transform* parent);

    std::unordered_map<std::string, std::shared_ptr<const engine::Prefab>> uiDic;
    std::vector<OpenWindow> m_UIStack;
    engine::Ref<UIBase> m_LastUIBase;
    std::function<void()> phoneClickBack;
    bool m_CanBack = true;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Transform> m_UIHide;
    engine::Ref<engine::Transform> m_UIActive;
    engine::Ref<engine::Transform> m_UIFirst;
    engine::Ref<engine::Transform> m_Second;
    engine::Ref<engine::GameObject> waitGo;
    engine::AnimationCurve m_OnButtonClickScaleCurve;
};

} // namespace game
