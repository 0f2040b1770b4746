#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/main/GameComponents.h"
#include "game/model/SoundManager.h"
#include "game/sdk/SDKMgr.h"
#include "game/sdk/SdkTestSupport.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "support/Paths.h"
#include "support/WindowTesting.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages_testing {

// A window that keeps what its `Show` was given; tests put it in place of windows the pages open.
class ShowProbe : public game::UIBase
{
public:
    static void Reflect(engine::TypeBuilder<ShowProbe>& b) { b.Inherit<game::UIBase>(); }
    void Show(const game::UIArg& arg) override { m_Shown.push_back(arg.IsText() ? arg.Text() : "?"); }
    std::vector<std::string> m_Shown;
};

// The world of a page test: the models on an empty store, the desktop SDK facade (the store and privacy pages
// are settings, the browser only records), the shipped window resources, a canvas with the window manager's
// three layers, Input fed each frame and the log captured. Windows are opened as the game opens them, through
// the window manager, and pressed with the buttons' own click.
class PagesWorld
{
public:
    static constexpr const char* kSettings =
        R"({"storePage": "https://store.example/mergefire", "privacyPage": "https://example.com/privacy"})";

    PagesWorld() : m_Sdk(sdk_testing::SdkWorld::Platform::Desktop, kSettings)
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::ComponentRegistry::Register<ShowProbe>("ShowProbe");
        engine::Resources::SetRoot(testing_support::AssetsDir());
        Test()->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);

        auto& canvas = testing_support::CreateCanvasRoot();
        engine::GameObject& root = canvas.gameObject();
        m_UIActive = &testing_support::StretchedLayer(root, "UIActive");
        m_UIFirst = &testing_support::StretchedLayer(root, "UIFirst");
        game::UIMgr::Instance().SetCanvas(&canvas, &testing_support::StretchedLayer(root, "UIHide"),
                                          m_UIActive, m_UIFirst);
    }
    ~PagesWorld()
    {
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }
    PagesWorld(const PagesWorld&) = delete;
    PagesWorld& operator=(const PagesWorld&) = delete;

    testing_support::TestRuntime& Test() { return m_Sdk.Test(); }
    player_testing::ModelWorld& Models() { return m_Sdk.Models(); }
    const engine::LogCapture& Log() const { return m_Log; }
    // The addresses handed to the browser, in order.
    const std::vector<std::string>& Opened() const { return m_Sdk.Opened(); }

    // Opens `name` in the normal layer as a pop-up (not kept) and lets it start.
    template <class Window = game::UIBase> Window& Open(const std::string& name)
    {
        engine::Ref<game::UIBase> window = game::UIMgr::Instance().LoadUIByName(name, m_UIActive, false);
        if (!window) {
            throw std::runtime_error("no window " + name);
        }
        Window& typed = dynamic_cast<Window&>(*window);
        Test().Frame();
        return typed;
    }

    // A memory window resource "UI/<name>" with a ShowProbe, in place of the shipped one.
    static void AddProbeWindow(const std::string& name)
    {
        engine::Resources::AddMemoryFile(
            "Resources/UI/" + name + ".json",
            R"({"name": ")" + name +
                R"(", "components": [{"type": "RectTransform"}, {"type": "ShowProbe"}]})");
    }

    // The button at `path` below the window's root.
    static engine::Button& ButtonAt(const game::UIBase& window, const std::string& path)
    {
        return window.FindInChildRequired<engine::Button>(path);
    }
    static std::string SpriteOf(const game::UIBase& window, const std::string& path)
    {
        const auto& sprite = window.FindInChildRequired<engine::Image>(path).sprite();
        return sprite ? sprite->Name() : "";
    }
    static std::string TextOf(const game::UIBase& window, const std::string& path)
    {
        return window.FindInChildRequired<engine::Text>(path).text();
    }

    // A click, then time for the press animation to finish.
    void Press(engine::Button& button) { testing_support::PressAndSettle(Test(), button); }
    void PressBack() { testing_support::PressBackKey(Test()); }

    std::vector<std::string> Windows() const { return game::UIMgr::Instance().WindowNames(); }

    // The click sounds ("ui_button") started so far: a test run never moves the audio on, so every effect
    // started keeps its player.
    static int ClickSounds()
    {
        if (!game::SoundManager::HasInstance()) {
            return 0;
        }
        int sounding = 0;
        for (const auto& player : game::SoundManager::Instance().SoundAudioSourcePool()) {
            const engine::AudioSource* source = player.TryGet();
            if (source != nullptr && source->IsPlaying() && source->Clip() &&
                source->Clip()->Name() == "ui_button") {
                ++sounding;
            }
        }
        return sounding;
    }

private:
    engine::LogCapture m_Log;
    sdk_testing::SdkWorld m_Sdk;
    engine::Transform* m_UIActive = nullptr;
    engine::Transform* m_UIFirst = nullptr;
};

} // namespace pages_testing
