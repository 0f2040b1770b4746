#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

#include <deque>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// Short messages for the player ("Not enough coins."): a dark rounded pill with white text near the bottom
// of the screen, below the main buttons, on a canvas of its own above every window and below the on-screen
// log. Each toast shows for kShowSeconds of real time, fading in and out, and the queued ones follow one
// after another.
class ToastOverlay : public SingletonMono<ToastOverlay>
{
public:
    static constexpr const char* TypeName = "ToastOverlay";
    static constexpr int kSortingOrder = 31000;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.25f;
    // The widest pill and the room around its text, in reference-canvas units.
    static constexpr float kMaxWidth = 920.0f;
    static constexpr float kPadding = 44.0f;
    // The gap between the pill and the bottom of the screen, in reference-canvas units.
    static constexpr float kBottomMargin = 40.0f;
    // An opaque dark fill inside a light rim, so the white text reads over any colour beneath the pill.
    static constexpr float kRimWidth = 4.0f;
    static constexpr engine::Color kFillColor{0.08f, 0.06f, 0.17f, 1.0f};
    static constexpr engine::Color kRimColor{1.0f, 1.0f, 1.0f, 0.85f};

    // Made by Instance(); the public constructor is for the component registry.
    ToastOverlay() = default;

    // Queues `text` behind the toasts already waiting.
    static void Show(const std::string& text);

    // The toast on screen (empty when none) and how far it has faded in (0..1).
    const std::string& CurrentText() const { return m_Current; }
    float Alpha() const;
    std::size_t QueuedCount() const { return m_Queue.size(); }

protected:
    void Update() override;

private:
    void Enqueue(const std::string& text);
    void BeginNext();
    void Build();
    void Fit();

    std::deque<std::string> m_Queue;
    std::string m_Current;
    float m_Elapsed = 0.0f;
    bool m_Showing = false;
    engine::Ref<engine::GameObject> m_Canvas;
    engine::Ref<engine::RectTransform> m_Pill;
    engine::Ref<engine::CanvasGroup> m_Group;
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
