#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UiTweens : public ui_test::UiTest
{
};

TEST_F(UiTweens, ColourFillAlphaAndPlacementReachTheirEnds)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Bar", canvas.transform());
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.0f);
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();

    DOColor(image, Color::Red(), 1.0f).SetEase(Ease::Linear);
    DOFillAmount(image, 1.5f, 1.0f).SetEase(Ease::Linear);
    DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOAnchorPos(rect, {100.0f, 50.0f}, 1.0f).SetEase(Ease::Linear);

    m_Runtime.RunFrames(2, 0.25);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);

    m_Runtime.RunFrames(4, 0.25);
    EXPECT_EQ(image.color(), Color::Red());
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100.0f, 50.0f));
}

TEST_F(UiTweens, AFadeEndsQuietlyWhenItsWidgetIsDestroyed)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Icon", canvas.transform());
    Image& image = rect.gameObject().AddComponent<Image>();
    DOFade(image, 0.0f, 1.0f);
    m_Runtime.RunFrames(1, 0.25);
    Object::Destroy(rect.gameObject());
    m_Runtime.RunFrames(4, 0.25);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

} // namespace
