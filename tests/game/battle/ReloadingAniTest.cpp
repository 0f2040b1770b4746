/*
 * Runs two small animation components on simulated time and checks where they stand after set
 * intervals. The reload animation is built from an in-memory prefab, started with Init and
 * followed through its first bullet to its callback and its own destruction. The rotation test
 * needs only a bare object.
 */
#include "game/battle/ReloadingAni.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/Rotate.h"
#include "game/main/GameComponents.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// A magazine sliding from (0, 0) to (600, 0), six bullets scattered, as a prefab names them.
constexpr const char* kReload = R"({"name": "Reload", "components": [{"type": "ReloadingAni",
    "items": [{"ref": "B0"}, {"ref": "B1"}, {"ref": "B2"}, {"ref": "B3"}, {"ref": "B4"}, {"ref": "B5"}],
    "m_Start": {"ref": "Start"}, "m_End": {"ref": "End"}}],
  "children": [{"name": "Start"}, {"name": "End", "transform": {"position": [600, 0, 0]}},
    {"name": "B0", "components": [{"type": "Image"}], "transform": {"position": [50, 300, 0]}},
    {"name": "B1", "components": [{"type": "Image"}], "transform": {"position": [80, 300, 0]}},
    {"name": "B2", "components": [{"type": "Image"}], "transform": {"position": [110, 300, 0]}},
    {"name": "B3", "components": [{"type": "Image"}], "transform": {"position": [140, 300, 0]}},
    {"name": "B4", "components": [{"type": "Image"}], "transform": {"position": [170, 300, 0]}},
    {"name": "B5", "components": [{"type": "Image"}], "transform": {"position": [200, 300, 0]}}]})";

} // namespace

TEST(ReloadingAni, SixBulletsGoInOneByOneThenItCallsBackAndGoes)
{
    testing_support::TestRuntime test;
    // Both registrations must come before Instantiate, because the prefab names its components by
    // type: Image and ReloadingAni.
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::Resources::AddMemoryFile("Resources/Test/Reload.json", kReload);
    engine::Ref<engine::GameObject> reload =
        engine::Instantiate(engine::Resources::LoadRequired<engine::Prefab>("Test/Reload"));
    int closed = 0;
    reload->GetComponent<game::ReloadingAni>()->Init([&] { ++closed; });
    // The Start object plays the magazine. It has no children in the prefab, so its child count
    // tells how many bullets have gone in.
    engine::Ref<engine::Transform> magazine = reload->transform().Find("Start");

    test.RunFor(0.3);
    // The first bullet is in the magazine, which moves a sixth of its way.
    EXPECT_EQ(magazine->ChildCount(), 1);
    test.RunFor(0.4);
    // Six bullets share the 600 units between Start and End, so one bullet moves the magazine 600
    // / 6 = 100.
    EXPECT_NEAR(magazine->Position().x, 100.0f, 1.0f);
    test.RunFor(3.0);
    // Counting instead of setting a flag also catches a callback that runs twice.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(reload) << "the animation destroys itself";
    // There is no fixture here to clean up, so the prefab file would otherwise stay registered for
    // later tests.
    engine::Resources::Reset();
}

TEST(Rotate, TurnsSixtyDegreesASecondAboutItsForwardAxis)
{
    testing_support::TestRuntime test;
    engine::GameObject& spinner = engine::GameObject::Create("Spinner");
    spinner.AddComponent<game::Rotate>();
    test.RunFor(0.5);
    // 60 degrees a second for 0.5 s gives 30. The tolerance of 1.5 degrees equals 0.025 s of
    // turning, which covers frame rounding.
    EXPECT_NEAR(spinner.transform().LocalEulerAngles().z, 30.0f, 1.5f);
}
