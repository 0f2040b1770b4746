#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/main/GameComponents.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

// A window that writes each step it is given into a journal shared by all probes ("A:ViewOut").
class ProbeWindow : public game::UIBase
{
public:
    static void Reflect(engine::TypeBuilder<ProbeWindow>& b)
    {
        b.Inherit<game::UIBase>()
            .Field("m_Label", &ProbeWindow::m_Label)
            .Field("m_TakesBack", &ProbeWindow::m_TakesBack);
    }

    void Show(const game::UIArg& arg) override
    {
        Note("Show");
        m_Arg = arg;
    }
    void ViewOut() override { Note("ViewOut"); }
    void ViewGoBack() override { Note("ViewGoBack"); }
    void OnPhoneClickBack() override { Note("Back"); }

    static inline std::vector<std::string> s_Journal;

    engine::Ref<engine::Text> m_Label;
    bool m_TakesBack = true;
    game::UIArg m_Arg;

protected:
    void OnAwake() override { Note("OnAwake"); }
    void OnBaseEnable() override { Note("OnBaseEnable"); }
    void OnStart() override
    {
        Note("OnStart");
        if (m_TakesBack) {
            RegisterPhoneClickBack();
        }
    }
    void BeforOnDestroy() override { Note("BeforOnDestroy"); }

private:
    void Note(const std::string& step) { s_Journal.push_back(gameObject().Name() + ":" + step); }
};

// A runtime with the shipped assets, Input fed each frame, a canvas with the three layer roots handed to the
// window manager, and window prefabs written into memory.
class UITest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::ComponentRegistry::Register<ProbeWindow>("ProbeWindow");
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        m_Runtime->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);
        ProbeWindow::s_Journal.clear();

        engine::GameObject& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
        m_Canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::GraphicRaycaster>();
        m_UIHide = &Layer("UIHide");
        m_UIActive = &Layer("UIActive");
        m_UIFirst = &Layer("UIFirst");
        Manager().SetCanvas(m_Canvas, m_UIHide, m_UIActive, m_UIFirst);
    }

    void TearDown() override
    {
        engine::Resources::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }

    static game::UIMgr& Manager() { return game::UIMgr::Instance(); }

    // "UI/<name>": a full-screen probe window whose label reads `label`.
    static void AddWindow(const std::string& name, const std::string& label = "first", bool takesBack = true)
    {
        engine::Resources::AddMemoryFile("Resources/UI/" + name + ".json",
                                         R"({"name": ")" + name +
                                             R"(", "transform": {"position": [40, 30, 0], "scale": [2, 2, 2]},
                "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1]},
                               {"type": "ProbeWindow", "UI": {"ref": "Panel"}, "m_Label": {"ref": "Panel/Label"},
                                "m_TakesBack": )" +
                                             (takesBack ? "true" : "false") + R"(}],
                "children": [{"name": "Panel", "components": [{"type": "RectTransform"}],
                              "children": [{"name": "Label", "components": [
                                {"type": "RectTransform"}, {"type": "Text", "m_RaycastTarget": false, "m_Text": ")" +
                                             label + R"("}]}]}]})");
    }

    ProbeWindow& Open(const std::string& name, bool resident = true)
    {
        engine::Ref<game::UIBase> window = Manager().LoadUIByName(name, m_UIActive, resident);
        EXPECT_TRUE(window) << name;
        return dynamic_cast<ProbeWindow&>(*window);
    }

    void PressBack()
    {
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Down, engine::KeyCode::Escape});
        m_Runtime.Frame();
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Up, engine::KeyCode::Escape});
        m_Runtime.Frame();
    }

    // The journal's entries since the last call.
    static std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> journal;
        journal.swap(ProbeWindow::s_Journal);
        return journal;
    }

    testing_support::TestRuntime m_Runtime;
    engine::Canvas* m_Canvas = nullptr;
    engine::Transform* m_UIHide = nullptr;
    engine::Transform* m_UIActive = nullptr;
    engine::Transform* m_UIFirst = nullptr;

private:
    engine::Transform& Layer(const std::string& name)
    {
        engine::GameObject& layer =
            engine::GameObject::Create<engine::RectTransform>(name, m_Canvas->transform());
        auto& rect = dynamic_cast<engine::RectTransform&>(layer.transform());
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return rect;
    }
};

} // namespace ui_test
