#include "game/model/Logw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

namespace {

// Where a widget of the on-screen log lies in its parent's rect: anchors, pivot, size and offset.
struct Place
{
    glm::vec2 AnchorMin{0.0f};
    glm::vec2 AnchorMax{1.0f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Size{0.0f};
    glm::vec2 Position{0.0f};
};

engine::GameObject& MakeWidget(const char* name, engine::Transform& parent, const Place& place)
{
    engine::GameObject& object = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    rect.SetAnchorMin(place.AnchorMin);
    rect.SetAnchorMax(place.AnchorMax);
    rect.SetPivot(place.Pivot);
    rect.SetSizeDelta(place.Size);
    rect.SetAnchoredPosition(place.Position);
    return object;
}

engine::Text& MakeText(const char* name, engine::Transform& parent, const Place& place,
                       engine::TextAnchor anchor)
{
    engine::Text& text = MakeWidget(name, parent, place).AddComponent<engine::Text>();
    text.SetAlignment(anchor);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

void Logw::Reflect(engine::TypeBuilder<Logw>& builder)
{
    builder.Field("isEnable", &Logw::isEnable);
}

void Logw::Log(std::string_view value)
{
    engine::Log::Info(value);
    if (Logw* logw = HasInstance() ? &Instance() : nullptr; logw != nullptr && logw->isEnable) {
        logw->Append(value);
    }
}

std::string Logw::Text() const
{
    return JoinLines(0);
}

std::string Logw::JoinLines(std::size_t first) const
{
    std::string text;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        text += i == first ? "" : "\n";
        text += m_Lines[i];
    }
    return text;
}

void Logw::ClearLog()
{
    m_Lines.clear();
    m_LinesChanged = true;
}

void Logw::Update()
{
    if (engine::Input::GetKeyDown(kToggleKey)) {
        isEnable = !isEnable;
    }
    CountFrame();
    ShowOverlay();
}

void Logw::CountFrame()
{
    ++m_Frames;
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    if (m_Elapsed >= kFpsInterval) {
        m_Fps = static_cast<float>(m_Frames) / m_Elapsed;
        m_Frames = 0;
        m_Elapsed = 0.0f;
    }
}

void Logw::Append(std::string_view line)
{
    if (m_Lines.size() >= kMaxLines) {
        m_Lines.pop_front();
    }
    m_Lines.emplace_back(line);
    m_LinesChanged = true;
}

void Logw::ShowOverlay()
{
    if (!m_Overlay && !isEnable) {
        return;
    }
    if (!m_Overlay) {
        BuildOverlay();
    }
    if (m_Overlay->ActiveSelf() != isEnable) {
        m_Overlay->SetActive(isEnable);
    }
    if (!isEnable) {
        return;
    }
    if (m_LinesChanged) {
        m_LogText->SetText(JoinLines(m_Lines.size() > kShownLines ? m_Lines.size() - kShownLines : 0));
        m_LinesChanged = false;
    }
    m_FpsText->SetText("FPS: " + std::to_string(std::lround(m_Fps)));
}

void Logw::BuildOverlay()
{
    engine::GameObject& overlay =
        engine::GameObject::Create<engine::RectTransform>("LogwCanvas", transform());
    engine::Canvas& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    overlay.AddComponent<engine::CanvasScaler>();
    overlay.AddComponent<engine::GraphicRaycaster>();
    engine::Transform& root = overlay.transform();

    engine::GameObject& clear = MakeWidget("ClearLog", root, {{1, 1}, {1, 1}, {1, 1}, {240, 90}, {-20, -20}});
    clear.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    clear.AddComponent<engine::Button>().OnClick().Add([self = engine::Ref<Logw>(*this)] {
        if (Logw* logw = self.TryGet()) {
            logw->ClearLog();
        }
    });
    MakeText("Text", clear.transform(), {}, engine::TextAnchor::MiddleCenter).SetText("Clear Log");

    m_FpsText =
        MakeText("FPS", root, {{0, 1}, {0, 1}, {0, 1}, {300, 60}, {20, -20}}, engine::TextAnchor::UpperLeft);
    // The newest lines sit at the bottom; older ones run up out of the clipped area instead of over the
    // counter and the button.
    engine::GameObject& area =
        MakeWidget("LinesArea", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -220}, {0, -70}});
    area.AddComponent<engine::RectMask2D>();
    m_LogText = MakeText("Lines", area.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                         engine::TextAnchor::LowerLeft);
    m_Overlay = overlay;
    m_LinesChanged = true;
}

} // namespace game
