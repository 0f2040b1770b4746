#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/system/Reachability.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/features/Verification.h"
#include "game/main/GameComponents.h"
#include "game/model/ProductModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/sdk/SdkTestSupport.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "support/Paths.h"
#include "support/WindowTesting.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace features_testing {

// A roulette of eight slots: gold 5 min (10%), diamonds 10 (20%), stamina 7 (60%), a gift box (10%), and four
// slots of weight 0.
inline std::string RouletteTableText()
{
    const int kinds[] = {0, 1, 3, 2, 1, 0, 1, 3};
    const int amounts[] = {5, 10, 7, 1, 30, 10, 100, 10};
    const int weights[] = {10, 20, 60, 10, 0, 0, 0, 0};
    std::string text;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        text += "[" + n + "]\nID=" + n + "\nZhaunPanRewardType=" + std::to_string(kinds[i]) +
                "\nZhuanPanRewardNum=" + std::to_string(amounts[i]) +
                "\nZhuanPanGaiLu=" + std::to_string(weights[i]) + "\n";
    }
    return text;
}

// The world of a side-window test: the models on an empty store (wall clock 2024-05-01 12:00:00), the SDK
// facade on the desktop or a scripted phone, the shipped window resources with the roulette table above, a
// canvas with the window manager's layers (the second layer of the main menu included) and Input fed each
// frame. Windows are opened by name through the window manager and pressed with their buttons' own click.
class FeaturesWorld
{
public:
    using Platform = sdk_testing::SdkWorld::Platform;

    explicit FeaturesWorld(Platform platform = Platform::Desktop, const std::string& settingsJson = "{}")
        : m_Sdk(platform, settingsJson)
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        engine::Resources::AddMemoryFile("Datas/ZhuanPanConfig.txt", RouletteTableText());
        game::ProductModel::ResetInstanceForTests();
        game::Verification::ResetInstanceForTests();
        engine::Reachability::SetOffline(false);
        Test()->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);

        auto& canvas = testing_support::CreateCanvasRoot();
        engine::GameObject& root = canvas.gameObject();
        m_UIActive = &testing_support::StretchedLayer(root, "UIActive");
        m_Second = &testing_support::StretchedLayer(root, "Second");
        game::UIMgr::Instance().SetCanvas(&canvas, &testing_support::StretchedLayer(root, "UIHide"),
                                          m_UIActive, &testing_support::StretchedLayer(root, "UIFirst"));
        game::UIMgr::Instance().SetSecond(m_Second);
    }
    ~FeaturesWorld()
    {
        game::ProductModel::ResetInstanceForTests();
        game::Verification::ResetInstanceForTests();
        engine::Reachability::SetOffline(false);
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }
    FeaturesWorld(const FeaturesWorld&) = delete;
    FeaturesWorld& operator=(const FeaturesWorld&) = delete;

    testing_support::TestRuntime& Test() { return m_Sdk.Test(); }
    player_testing::ModelWorld& Models() { return m_Sdk.Models(); }
    game::ScriptedBridge& Phone() { return m_Sdk.Phone(); }
    const engine::LogCapture& Log() const { return m_Log; }

    // Opens `name` in the normal layer as the board does (not kept), shows it with `arg` and lets it start.
    template <class Window = game::UIBase> Window& Open(const std::string& name, const game::UIArg& arg = {})
    {
        engine::Ref<game::UIBase> window = game::UIMgr::Instance().LoadUIByName(name, m_UIActive, false);
        if (!window) {
            throw std::runtime_error("no window " + name);
        }
        Window& typed = dynamic_cast<Window&>(*window);
        if (!arg.IsEmpty()) {
            typed.Show(arg);
        }
        Test().Frame();
        return typed;
    }

    // A part of the window: "Name" anywhere below its root, or "Name/A/B" for A/B below the first object
    // named Name.
    static engine::GameObject& Part(const game::UIBase& window, const std::string& path)
    {
        const std::size_t slash = path.find('/');
        engine::GameObject& first = window.FindChildRequired(path.substr(0, slash));
        if (slash == std::string::npos) {
            return first;
        }
        engine::Ref<engine::Transform> rest = first.transform().Find(path.substr(slash + 1));
        if (!rest) {
            throw std::runtime_error("no part " + path + " in " + window.gameObject().Name());
        }
        return rest->gameObject();
    }
    template <class T> static T& PartAs(const game::UIBase& window, const std::string& path)
    {
        engine::Ref<T> found = Part(window, path).GetComponent<T>();
        if (!found) {
            throw std::runtime_error("the part " + path + " has not the component asked for");
        }
        return *found;
    }
    static engine::Button& ButtonAt(const game::UIBase& window, const std::string& path)
    {
        return PartAs<engine::Button>(window, path);
    }
    static std::string TextOf(const game::UIBase& window, const std::string& path)
    {
        return PartAs<engine::Text>(window, path).text();
    }
    static std::string SpriteOf(const game::UIBase& window, const std::string& path)
    {
        const auto& sprite = PartAs<engine::Image>(window, path).sprite();
        return sprite ? sprite->Name() : "";
    }
    static bool Shown(const game::UIBase& window, const std::string& path)
    {
        return Part(window, path).ActiveInHierarchy();
    }

    // A click, then time for the press animation to finish.
    void Press(engine::Button& button) { testing_support::PressAndSettle(Test(), button); }
    void PressBack() { testing_support::PressBackKey(Test()); }
    // Claims the reward popup on top ("WindowsView"), which runs its close action.
    void Claim()
    {
        engine::Ref<game::UIBase> top = game::UIMgr::Instance().TopWindow();
        ASSERT_TRUE(top);
        ASSERT_EQ(Windows().back(), "WindowsView");
        Press(ButtonAt(*top, "btnClaim"));
    }

    std::vector<std::string> Windows() const { return game::UIMgr::Instance().WindowNames(); }
    bool IsOpen(const std::string& name) const
    {
        const std::vector<std::string> open = Windows();
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    // An active object of that name in the scene, stacked or not: a window that closes itself right after
    // opening the reward popup pops the popup's stack entry (the stack pops its top), while the popup stays.
    static bool Exists(const std::string& name)
    {
        engine::Ref<engine::GameObject> found = engine::GameObject::Find(name);
        return found && found->ActiveInHierarchy();
    }
    const std::vector<std::string>& Toasts() const { return game::SDKMgr::ShownToasts(); }

private:
    engine::LogCapture m_Log;
    sdk_testing::SdkWorld m_Sdk;
    engine::Transform* m_UIActive = nullptr;
    engine::Transform* m_Second = nullptr;
};

} // namespace features_testing
