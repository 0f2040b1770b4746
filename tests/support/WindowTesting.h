#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"

#include <string>

// The pieces the window tests' worlds share: the canvas the window manager is given, its layers, and the
// finger and back key as a player uses them.
namespace testing_support {

// A root object with a canvas, its scaler and its raycaster.
inline engine::Canvas& CreateCanvasRoot(const std::string& name = "Canvas")
{
    engine::GameObject& root = engine::GameObject::Create<engine::RectTransform>(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A layer below `canvas` stretched over the whole of it, as the window manager's layers are.
inline engine::Transform& StretchedLayer(engine::GameObject& canvas, const std::string& name)
{
    engine::GameObject& layer = engine::GameObject::Create<engine::RectTransform>(name, canvas.transform());
    auto& rect = dynamic_cast<engine::RectTransform&>(layer.transform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A click, then `settle` seconds for the press animation to finish.
inline void PressAndSettle(TestRuntime& test, engine::Button& button, double settle = 0.2)
{
    button.Press();
    test.RunFor(settle);
}

// The back key pressed for a frame and released, then `settle` seconds for what it opens or closes.
inline void PressBackKey(TestRuntime& test, double settle = 0.2)
{
    engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Down, engine::KeyCode::Escape});
    test.Frame();
    engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Up, engine::KeyCode::Escape});
    test.RunFor(settle);
}

} // namespace testing_support
