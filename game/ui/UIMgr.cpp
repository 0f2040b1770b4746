#include "game/ui/UIMgr.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"

namespace game {

namespace {

constexpr std::string_view kResourceFolder = "UI/";
constexpr std::string_view kWaitName = "Wait";
constexpr std::string_view kNoNetName = "NoNetPanel";

std::string ResourcePath(std::string_view uiName)
{
    return std::string(kResourceFolder) + std::string(uiName);
}

} // namespace

UIMgr::UIMgr()
    : m_OnButtonClickScaleCurve(
          {engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.5f, 0.2f), engine::Keyframe(1.0f, 0.0f)})
{
}

UIMgr::~UIMgr() = default;

void UIMgr::Awake()
{
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    bus.AddObserver(owner, EventName::UI_NotNet, [this](EventPayload* payload) { NotNet(payload); });
    bus.AddObserver(owner, EventName::UI_ShowOrHideWait,
                    [this](EventPayload* payload) { ShowWait(payload); });
}

void UIMgr::OnDestroy()
{
    // The manager lives until the run ends; a run that ends (a test's runtime) must not leave callbacks into
    // it on the process-wide bus.
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    bus.RemoveObserver(owner, EventName::UI_NotNet);
    bus.RemoveObserver(owner, EventName::UI_ShowOrHideWait);
}

void UIMgr::Update()
{
    if (m_CanBack && phoneClickBack && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // A copy: the action may hand the back key to another window while it runs.
        std::function<void()> action = phoneClickBack;
        action();
    }
}

std::shared_ptr<const engine::Prefab> UIMgr::FindTemplate(std::string_view uiName, bool resident)
{
    const std::string path = ResourcePath(uiName);
    if (resident) {
        if (auto kept = uiDic.find(std::string(uiName)); kept != uiDic.end()) {
            return kept->second;
        }
    }
    std::shared_ptr<const engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Warning("Resources no ui:" + std::string(uiName));
        return nullptr;
    }
    if (resident) {
        uiDic.emplace(std::string(uiName), prefab);
    } else {
        // Not kept anywhere: the next opening reads the file again.
        engine::Resources::Unload<engine::Prefab>(path);
    }
    return prefab;
}

engine::Ref<engine::GameObject> UIMgr::Place(const engine::Prefab& prefab, engine::Transform* parent)
{
    engine::Ref<engine::GameObject> object = engine::Instantiate(prefab, parent);
    engine::Transform& placed = object->transform();
    placed.SetLocalPosition(glm::vec3(0.0f));
    placed.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    placed.SetLocalScale(glm::vec3(1.0f));
    return object;
}

engine::Ref<UIBase> UIMgr::LoadUIByName(std::string_view uiName, engine::Transform* parent, bool resident)
{
    std::shared_ptr<const engine::Prefab> prefab = FindTemplate(uiName, resident);
    if (!prefab) {
        return {};
    }
    engine::Ref<engine::GameObject> object = Place(*prefab, parent);
    engine::Ref<UIBase> window = object->GetComponent<UIBase>();
    if (!m_UIStack.empty()) {
        if (UIBase* top = m_UIStack.back().m_Window.TryGet()) {
            top->ViewOut();
        }
    }
    if (window) {
        m_UIStack.push_back(OpenWindow{window, std::string(uiName)});
    }
    m_LastUIBase = window;
    return window;
}

engine::Ref<engine::GameObject> UIMgr::LoadGameObject(std::string_view uiName, engine::Transform* parent,
                                                      bool resident)
{
    std::shared_ptr<const engine::Prefab> prefab = FindTemplate(uiName, resident);
    if (!prefab) {
        return {};
    }
    return Place(*prefab, parent);
}

void UIMgr::RemoveView()
{
    if (m_UIStack.empty()) {
        return;
    }
    m_UIStack.pop_back();
    if (m_UIStack.empty()) {
        return;
    }
    // A window on its way out (the one being destroyed, when it was not the top) is not given the key.
    UIBase* top = m_UIStack.back().m_Window.TryGet();
    if (top != nullptr && !top->IsDestroyRequested() && !top->gameObject().IsDestroyRequested()) {
        top->RegisterPhoneClickBack();
        top->ViewGoBack();
    }
}

void UIMgr::SetCanvas(engine::Ref<engine::Canvas> canvas, engine::Ref<engine::Transform> uIHide,
                      engine::Ref<engine::Transform> uIActive, engine::Ref<engine::Transform> uIFirst)
{
    m_Canvas = std::move(canvas);
    m_UIHide = std::move(uIHide);
    m_UIActive = std::move(uIActive);
    m_UIFirst = std::move(uIFirst);
    SetUICanvasScale();
}

float UIMgr::MatchFor(int width, int height)
{
    const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return ratio < kMatchWidthRatio ? 0.0f : 1.0f;
}

void UIMgr::SetUICanvasScale()
{
    engine::Canvas* canvas = m_Canvas.TryGet();
    if (canvas == nullptr) {
        return;
    }
    if (engine::CanvasScaler* scaler = canvas->GetComponent<engine::CanvasScaler>().TryGet()) {
        scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
        scaler->SetMatchWidthOrHeight(MatchFor(engine::Screen::Width(), engine::Screen::Height()));
    }
}

void UIMgr::NotNet(EventPayload* payload)
{
    engine::Ref<UIBase> page = LoadUIByName(kNoNetName, m_UIFirst.TryGet(), false);
    if (payload != nullptr && page) {
        page->Show(UIArg(payload));
    }
}

void UIMgr::ShowWait(EventPayload* param)
{
    const bool show = PayloadCast<Dispatcher::Param>(param).intValue == 1;
    if (!show) {
        m_CanBack = true;
        if (engine::GameObject* wait = waitGo.TryGet()) {
            wait->SetActive(false);
        }
        return;
    }
    m_CanBack = false;
    if (engine::GameObject* wait = waitGo.TryGet()) {
        if (!wait->ActiveSelf()) {
            wait->SetActive(true);
            wait->transform().SetAsLastSibling();
        }
        return;
    }
    waitGo = LoadGameObject(kWaitName, m_UIFirst.TryGet(), true);
}

std::vector<std::string> UIMgr::WindowNames() const
{
    std::vector<std::string> names;
    for (const OpenWindow& open : m_UIStack) {
        if (open.m_Window.IsValid()) {
            names.push_back(open.m_Name);
        }
    }
    return names;
}

engine::Ref<UIBase> UIMgr::TopWindow() const
{
    if (m_UIStack.empty()) {
        return {};
    }
    return m_UIStack.back().m_Window;
}

} // namespace game
