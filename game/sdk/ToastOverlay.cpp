#include "game/sdk/ToastOverlay.h"

#include "engine/art/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kTextWidth = ToastOverlay::kMaxWidth - 2.0f * ToastOverlay::kPadding;

engine::RectTransform& Rect(engine::GameObject& object)
{
    return static_cast<engine::RectTransform&>(object.transform());
}

} // namespace

void ToastOverlay::Show(const std::string& text)
{
    Instance().Enqueue(text);
}

float ToastOverlay::Alpha() const
{
    if (!m_Showing) {
        return 0.0f;
    }
    const float in = m_Elapsed / kFadeSeconds;
    const float out = (kShowSeconds - m_Elapsed) / kFadeSeconds;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void ToastOverlay::Enqueue(const std::string& text)
{
    m_Queue.push_back(text);
    if (!m_Showing) {
        BeginNext();
    }
}

void ToastOverlay::Update()
{
    if (!m_Showing) {
        return;
    }
    // Real time, so a paused game (time scale 0) still shows its messages.
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    if (m_Elapsed >= kShowSeconds) {
        m_Showing = false;
        m_Current.clear();
        BeginNext();
    }
    if (m_Group) {
        m_Group->SetAlpha(Alpha());
    }
    if (!m_Showing && m_Canvas) {
        m_Canvas->SetActive(false);
    }
}

void ToastOverlay::BeginNext()
{
    if (m_Queue.empty()) {
        return;
    }
    m_Current = std::move(m_Queue.front());
    m_Queue.pop_front();
    m_Elapsed = 0.0f;
    m_Showing = true;
    if (!m_Canvas) {
        Build();
    }
    m_Canvas->SetActive(true);
    m_Text->SetText(m_Current);
    Fit();
    m_Group->SetAlpha(Alpha());
}

void ToastOverlay::Build()
{
    engine::GameObject& canvasObject =
        engine::GameObject::Create<engine::RectTransform>("ToastCanvas", transform());
    canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();
    // No raycaster: the toast never takes a tap from the window beneath it.

    engine::GameObject& pill =
        engine::GameObject::Create<engine::RectTransform>("Toast", canvasObject.transform());
    engine::RectTransform& pillRect = Rect(pill);
    // Held by its bottom edge, so a wrapped message grows upwards and never reaches the screen's edge.
    pillRect.SetAnchorMin({0.5f, 0.0f});
    pillRect.SetAnchorMax({0.5f, 0.0f});
    pillRect.SetPivot({0.5f, 0.0f});
    pillRect.SetAnchoredPosition({0.0f, kBottomMargin});
    // The pill is a light rim around an opaque dark fill: it reads over any button colour beneath it.
    engine::Image& rim = pill.AddComponent<engine::Image>();
    rim.SetSprite(engine::SpriteAtlas::Find("badge"));
    rim.SetType(engine::ImageType::Sliced);
    rim.SetColor(kRimColor);
    rim.SetRaycastTarget(false);
    engine::CanvasGroup& group = pill.AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);

    engine::GameObject& fill = engine::GameObject::Create<engine::RectTransform>("Fill", pill.transform());
    engine::RectTransform& fillRect = Rect(fill);
    fillRect.SetAnchorMin({0.0f, 0.0f});
    fillRect.SetAnchorMax({1.0f, 1.0f});
    fillRect.SetOffsetMin({kRimWidth, kRimWidth});
    fillRect.SetOffsetMax({-kRimWidth, -kRimWidth});
    engine::Image& background = fill.AddComponent<engine::Image>();
    background.SetSprite(engine::SpriteAtlas::Find("badge"));
    background.SetType(engine::ImageType::Sliced);
    background.SetColor(kFillColor);
    background.SetRaycastTarget(false);

    engine::GameObject& label = engine::GameObject::Create<engine::RectTransform>("Text", pill.transform());
    engine::RectTransform& labelRect = Rect(label);
    labelRect.SetAnchorMin({0.5f, 0.5f});
    labelRect.SetAnchorMax({0.5f, 0.5f});
    labelRect.SetSizeDelta({kTextWidth, 0.0f});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFont("bold");
    text.SetFontSize(44);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    engine::Outline& outline = label.AddComponent<engine::Outline>();
    outline.SetEffectColor({0.0f, 0.0f, 0.0f, 1.0f});
    outline.SetEffectDistance({3.0f, -3.0f});

    m_Canvas = canvasObject;
    m_Pill = pillRect;
    m_Group = group;
    m_Text = text;
}

// Sizes the pill to its text: one line as wide as it needs, or lines wrapped at kMaxWidth for a long text.
void ToastOverlay::Fit()
{
    engine::RectTransform& labelRect = Rect(m_Text->gameObject());
    m_Text->SetWrap(false);
    labelRect.SetSizeDelta({kTextWidth, 0.0f});
    glm::vec2 textSize = m_Text->PreferredSize();
    if (textSize.x > kTextWidth) {
        m_Text->SetWrap(true);
        textSize = {kTextWidth, m_Text->PreferredSize().y};
    }
    labelRect.SetSizeDelta(textSize);
    m_Pill->SetSizeDelta({textSize.x + 2.0f * kPadding, textSize.y + kPadding});
}

} // namespace game
