#include "UITestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "game/ui/AdaptiveComponent.h"

#include <gmock/gmock.h>

using namespace ui_test;

namespace {

struct ScreenCase
{
    int width;
    int height;
    float match;
};

constexpr ScreenCase kMatchCases[] = {
    {1080, 2340, 0.0f}, // 0.4615: tall phones match the width
    {1080, 1920, 1.0f}, // 0.5625 exactly: the height
    {1920, 1080, 1.0f},
};

engine::CanvasScaler& MakeScaledCanvas(bool withSetCanvas)
{
    engine::GameObject& object = engine::GameObject::CreateInactive<engine::RectTransform>("Other");
    object.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = object.AddComponent<engine::CanvasScaler>();
    if (withSetCanvas) {
        engine::Resources::AddMemoryFile("Resources/UI/Scaled.json", R"({"name": "Scaled", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "SetCanvas"}]})");
        return *engine::Instantiate(engine::Resources::LoadRequired<engine::Prefab>("UI/Scaled"))
                    ->GetComponent<engine::CanvasScaler>();
    }
    object.SetActive(true);
    return scaler;
}

} // namespace

TEST_F(UITest, CanvasesMatchTheWidthOnlyOnScreensNarrowerThanTheReference)
{
    for (const ScreenCase& c : kMatchCases) {
        engine::Screen::SetSize(c.width, c.height);
        Manager().SetUICanvasScale();
        engine::CanvasScaler& managed = *m_Canvas->GetComponent<engine::CanvasScaler>();
        engine::CanvasScaler& own = MakeScaledCanvas(true);
        for (engine::CanvasScaler* scaler : {&managed, &own}) {
            EXPECT_EQ(scaler->MatchMode(), engine::ScreenMatchMode::MatchWidthOrHeight);
            EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        }
    }
}

TEST_F(UITest, AdaptiveElementMovesByTheScreensHeightToWidth)
{
    struct Case
    {
        int width;
        int height;
        glm::vec3 expected;
    };
    // The scene puts the element at (5, 5, 0); NormalPos (0, 100, 0), MaxAdaptivePos (0, 200, 0).
    const Case cases[] = {
        {1080, 2340, {0.0f, 100.0f + 100.0f * (2340.0f / 1080.0f - 1.77f) / 0.45f, 0.0f}}, // 88% of the way
        {1000, 1700, {5.0f, 5.0f, 0.0f}},                                                  // r 1.7: stays
        {1920, 1080, {0.0f, 100.0f, 0.0f}},                                                // landscape
        {1000, 3000, {0.0f, 200.0f, 0.0f}}, // capped at the far end
    };
    engine::Resources::AddMemoryFile("Resources/UI/Adaptive.json", R"({"name": "Adaptive",
        "transform": {"position": [5, 5, 0]},
        "components": [{"type": "AdaptiveComponent", "NormalPos": [0, 100, 0], "MaxAdaptivePos": [0, 200, 0]}]})");
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Ref<engine::GameObject> element =
            engine::Instantiate(engine::Resources::LoadRequired<engine::Prefab>("UI/Adaptive"));
        m_Runtime.Frame();
        const glm::vec3 at = element->transform().LocalPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(100.0f * (2340.0f / 1080.0f - 1.77f) / 0.45f, 88.15f, 0.01f);
}
