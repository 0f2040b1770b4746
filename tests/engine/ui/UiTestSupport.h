#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderLayers.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"

#include <climits>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>

namespace ui_test {

// A runtime with a screen, Input fed at the start of every frame, and helpers that build UI trees and
// press the pointer. The canvas it makes covers the screen at scale 1 unless a test asks for a scaler.
class UiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(160.0f);
        m_Runtime->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);
    }
    void TearDown() override
    {
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }

    // A root canvas object with a raycaster; the scaler is left out so one UI unit is one pixel.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        engine::GameObject& object = engine::GameObject::Create<engine::RectTransform>(name);
        engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // An element under `parent` with its rect at `position` (the pivot point, from the parent's centre)
    // and `size`, anchors and pivot in the middle.
    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent,
                                           glm::vec2 position = {0.0f, 0.0f},
                                           glm::vec2 size = {100.0f, 100.0f})
    {
        auto& rect = dynamic_cast<engine::RectTransform&>(
            engine::GameObject::Create<engine::RectTransform>(name, parent).transform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    static engine::Image& MakeImage(const std::string& name, engine::Transform& parent,
                                    glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = {100.0f, 100.0f})
    {
        return MakeRect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }

    engine::EventSystem& MakeEventSystem()
    {
        return engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    // Pointer events at screen points (bottom-left origin), each handled in a frame of its own.
    void Down(glm::vec2 at, int pointer = 0) { Send(engine::PointerAction::Down, at, pointer); }
    void MoveTo(glm::vec2 at, int pointer = 0) { Send(engine::PointerAction::Move, at, pointer); }
    void Up(glm::vec2 at, int pointer = 0) { Send(engine::PointerAction::Up, at, pointer); }
    void Tap(glm::vec2 at)
    {
        Down(at);
        Up(at);
    }
    void Scroll(glm::vec2 at, glm::vec2 delta)
    {
        engine::PointerEvent event;
        event.Action = engine::PointerAction::Scroll;
        event.WindowPosition = engine::Input::ScreenToWindow(at);
        event.ScrollDelta = delta;
        engine::Input::Queue(event);
        m_Runtime.Frame();
    }

    void Send(engine::PointerAction action, glm::vec2 at, int pointer)
    {
        engine::PointerEvent event;
        event.Action = action;
        event.PointerId = pointer;
        event.WindowPosition = engine::Input::ScreenToWindow(at);
        engine::Input::Queue(event);
        m_Runtime.Frame();
    }

    testing_support::TestRuntime m_Runtime;
};

} // namespace ui_test
