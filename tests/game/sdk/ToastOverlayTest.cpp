#include "game/sdk/ToastOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/model/Logw.h"
#include "game/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

using game::SDKMgr;
using game::ToastOverlay;
using sdk_testing::SdkWorld;

TEST(ToastOverlay, ToastsFollowOneAnotherAndFadeInAndOut)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    SDKMgr::ShowToast("Not enough coins.");
    SDKMgr::ShowToast("More energy required!");
    ToastOverlay& overlay = ToastOverlay::Instance();
    EXPECT_EQ(overlay.CurrentText(), "Not enough coins.");
    EXPECT_EQ(overlay.QueuedCount(), 1u);
    EXPECT_FLOAT_EQ(overlay.Alpha(), 0.0f);

    world.Test().RunFor(0.125, 0.125);
    EXPECT_FLOAT_EQ(overlay.Alpha(), 0.5f);
    world.Test().RunFor(1.0, 0.125);
    EXPECT_FLOAT_EQ(overlay.Alpha(), 1.0f);
    world.Test().RunFor(0.75, 0.125); // 1.875 s: fading out
    EXPECT_FLOAT_EQ(overlay.Alpha(), 0.5f);
    EXPECT_EQ(overlay.CurrentText(), "Not enough coins.");

    world.Test().RunFor(0.125, 0.125);
    EXPECT_EQ(overlay.CurrentText(), "More energy required!");
    EXPECT_EQ(overlay.QueuedCount(), 0u);
    world.Test().RunFor(2.0, 0.125);
    EXPECT_EQ(overlay.CurrentText(), "");
    EXPECT_EQ(SDKMgr::ShownToasts(),
              (std::vector<std::string>{"Not enough coins.", "More energy required!"}));
}

TEST(ToastOverlay, RunsOnRealTimeWhileTheGameIsPaused)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    engine::Time::SetTimeScale(0.0f);
    SDKMgr::ShowToast("Paused");
    world.Test().RunFor(2.25, 0.125);
    EXPECT_EQ(ToastOverlay::Instance().CurrentText(), "");
    engine::Time::SetTimeScale(1.0f);
}

TEST(ToastOverlay, PillIsOpaqueWithOutlinedWhiteText)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    SDKMgr::ShowToast("Can not sell the highest gun.");
    world.Test().RunFor(0.5, 0.125);
    engine::Ref<engine::GameObject> fill = engine::GameObject::Find("ToastCanvas/Toast/Fill");
    ASSERT_TRUE(fill);
    engine::Ref<engine::Image> background = fill->GetComponent<engine::Image>();
    ASSERT_TRUE(background);
    EXPECT_FLOAT_EQ(background->color().A, 1.0f);
    engine::Ref<engine::GameObject> label = engine::GameObject::Find("ToastCanvas/Toast/Text");
    ASSERT_TRUE(label);
    engine::Ref<engine::Text> text = label->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(label->GetComponent<engine::Outline>());
}
