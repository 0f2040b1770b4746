#include "engine/anim/Animation.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

// A component with a colour and a number that clips may animate once they are registered.
class Tint : public Component
{
public:
    Color color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float fill() const { return m_Fill; }
    void SetFill(float fill) { m_Fill = fill; }

private:
    Color m_Color = Color::White();
    float m_Fill = 1.0f;
};

// A gun: a short shot kick, a looping idle sway and a reload that tints the gun and drains a bar.
const char* const kGun =
    R"({"name": "Gun", "components": [{"type": "Animation", "m_Clip": "Idle", "m_Clips": [
    {"name": "Shot", "events": [{"time": 0.25, "function": "Kick"}], "curves": [
      {"path": "Model", "property": "localPosition.z",
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -1}], "tangents": "Linear"}}]},
    {"name": "Idle", "loop": true, "curves": [
      {"path": "Model", "property": "localEulerAngles.y",
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 40}], "tangents": "Linear"}}]},
    {"name": "Reload", "curves": [
      {"path": "Model", "property": "color.g", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
       "tangents": "Linear"}},
      {"path": "Model", "property": "fill", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
       "tangents": "Linear"}},
      {"path": "Missing", "property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 5}]}},
      {"path": "Model", "property": "sparkle", "curve": {"keys": [{"time": 0, "value": 5}]}}]}]}],
  "children": [{"name": "Model", "transform": {"rotation": [10, 0, 0]}, "components": [{"type": "Tint"}]}]})";

class AnimationTest : public ::testing::Test
{
protected:
    AnimationTest()
    {
        RegisterEngineComponents();
        ComponentRegistry::Register<Tint>("Tint", [](TypeBuilder<Tint>&) {});
        AnimatedProperties::RegisterColor<Tint>("color", &Tint::color, &Tint::SetColor);
        AnimatedProperties::RegisterFloat<Tint>("fill", &Tint::fill, &Tint::SetFill);
    }

    Animation& Spawn()
    {
        m_Gun = Instantiate(Prefab::Parse(kGun, "gun.json"), nullptr);
        return *m_Gun->GetComponent<Animation>();
    }
    Transform& Model() const { return m_Gun->transform().GetChild(0); }
    void Frames(int count, double dt = 0.25) { m_Test.RunFrames(count, dt); }

    testing_support::TestRuntime m_Test;
    Ref<GameObject> m_Gun;
};

} // namespace

TEST_F(AnimationTest, PlayStopsTheOthersAndDoesNotRewindTheOnePlaying)
{
    Animation& animation = Spawn();
    EXPECT_TRUE(animation.IsPlaying("Idle")) << "the default clip plays on its own";
    Frames(2);
    EXPECT_NEAR(Model().LocalEulerAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(Model().LocalEulerAngles().x, 10.0f, 1e-3f) << "angles no curve names stay as they were";
    Frames(4);
    EXPECT_NEAR(Model().LocalEulerAngles().y, 20.0f, 1e-3f) << "Idle loops";

    EXPECT_TRUE(animation.Play("Shot"));
    EXPECT_FALSE(animation.IsPlaying("Idle"));
    EXPECT_TRUE(animation.IsPlaying("Shot"));
    Frames(1);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -0.5f);
    EXPECT_TRUE(animation.Play("Shot"));
    Frames(1);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -1.0f) << "playing it again did not rewind it";
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop stops at its end";
    Frames(2);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -1.0f) << "and holds its last pose";

    // Stopping rewinds: the next play starts from the start.
    animation.Play("Shot");
    Frames(1);
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying("Shot"));
    animation.Play("Shot");
    Frames(1);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -0.5f);

    LogCapture log;
    EXPECT_FALSE(animation.Play("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip named 'Nope'"));
    EXPECT_TRUE(animation.IsPlaying("Shot"));
}

TEST_F(AnimationTest, EventsAndReactivation)
{
    Animation& animation = Spawn();
    std::vector<std::string> heard;
    animation.Events().Add([&](const AnimationEvent& event) { heard.push_back(event.Function); });
    animation.Play("Shot");
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("Kick"));
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("Kick"));

    m_Gun->SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    m_Gun->SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Idle")) << "the default clip starts again with the object";
}

TEST_F(AnimationTest, RegisteredPropertiesAnimateAndMissingTargetsAreLeftOut)
{
    LogCapture log;
    Animation& animation = Spawn();
    Tint& tint = *Model().gameObject().GetComponent<Tint>();
    animation.Play("Reload");
    Frames(2);
    EXPECT_FLOAT_EQ(tint.color().G, 0.5f);
    EXPECT_FLOAT_EQ(tint.color().R, 1.0f);
    EXPECT_FLOAT_EQ(tint.fill(), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "path 'Missing' leads to no object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "property 'sparkle' is not animatable on 'Model'"));
    EXPECT_FLOAT_EQ(Model().LocalPosition().x, 0.0f);
}

TEST_F(AnimationTest, AnEventHandlerMayReplaceThePlayingClipAndAddClips)
{
    Animation& animation = Spawn();
    animation.Events().Add([&](const AnimationEvent&) {
        AnimationClip quiet = *animation.GetClip("Shot");
        quiet.Events.clear();
        animation.AddClip(std::move(quiet));
        AnimationClip extra;
        extra.Name = "Extra";
        animation.AddClip(std::move(extra));
    });
    animation.Play("Shot");
    Frames(1);
    EXPECT_TRUE(animation.IsPlaying("Shot"));
    EXPECT_EQ(animation.ClipCount(), 4);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Model().LocalPosition().z, -1.0f);
}
