#include "engine/render/3d/ParticleSystem.h"

#include "Render3dFixture.h"
#include "engine/render/3d/Camera.h"

using namespace engine;
using render3d_test::Render3dTest;

namespace {

class ParticleSystems : public Render3dTest
{
protected:
    // A system that plays one burst of `count` particles living `lifetime` seconds, nothing else.
    ParticleSystem& MakeBurst(int count, float lifetime)
    {
        GameObject& object = GameObject::CreateInactive("Sparks");
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.SetLooping(false);
        system.SetDuration(0.1f);
        system.SetEmissionRate(0.0f);
        system.SetBursts({{0.0f, count}});
        system.SetStartLifetime({lifetime, lifetime});
        system.SetSeed(7);
        object.SetActive(true);
        return system;
    }
};

} // namespace

TEST_F(ParticleSystems, BurstPlaysOnAwakeAndEndsWithTheLastLifetime)
{
    GameObject::Create("Camera").AddComponent<Camera>();
    ParticleSystem& system = MakeBurst(12, 0.5f);
    system.transform().SetPosition({0, 0, 10});
    EXPECT_TRUE(system.IsPlaying());

    Frame();
    EXPECT_EQ(system.ParticleCount(), 12);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Particles.size(), 12u);

    m_Runtime.RunFor(0.4);
    EXPECT_EQ(system.ParticleCount(), 12) << "no second burst from a system that does not loop";
    EXPECT_TRUE(system.IsPlaying());
    m_Runtime.RunFor(0.15);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(Drawn()[0].Particles.empty());
}

TEST_F(ParticleSystems, ColourAndSizeChangeOverALife)
{
    ParticleSystem& system = MakeBurst(1, 1.0f);
    system.SetStartColor({1.0f, 1.0f, 1.0f, 0.5f});
    system.SetColorOverLifetime(
        {{0.0f, Color::White()}, {0.5f, Color::Red()}, {1.0f, Color::Blue().WithAlpha(0)}});
    system.SetStartSize({2.0f, 2.0f});
    system.SetSizeOverLifetime({1.0f, 0.0f});

    const struct
    {
        float Age;
        Color Tint;
        float Size;
    } cases[] = {
        {0.0f, {1, 1, 1, 0.5f}, 2.0f},
        {0.25f, {1, 0.5f, 0.5f, 0.5f}, 1.5f},
        {0.5f, {1, 0, 0, 0.5f}, 1.0f},
        {0.75f, {0.5f, 0, 0.5f, 0.25f}, 0.5f},
    };
    float age = 0.0f;
    system.Simulate(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Age);
        system.Simulate(c.Age - age);
        age = c.Age;
        std::vector<ParticleDraw> draws;
        system.AppendDraws(draws);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].Tint.R, c.Tint.R, 1e-4f);
        EXPECT_NEAR(draws[0].Tint.G, c.Tint.G, 1e-4f);
        EXPECT_NEAR(draws[0].Tint.B, c.Tint.B, 1e-4f);
        EXPECT_NEAR(draws[0].Tint.A, c.Tint.A, 1e-4f);
        EXPECT_NEAR(draws[0].Size, c.Size, 1e-4f);
    }
    EXPECT_EQ(system.ColorAt(2.0f), Color::Blue().WithAlpha(0));
}

TEST_F(ParticleSystems, RateAndBurstsRepeatEachCycleUntilStopped)
{
    ParticleSystem& system = MakeBurst(5, 100.0f);
    system.SetLooping(true);
    system.SetDuration(0.5f);
    system.SetEmissionRate(8.0f);

    // Into the second cycle of half a second: two bursts of 5 and 8 particles a second.
    for (int i = 0; i < 7; ++i) {
        system.Simulate(0.125f);
    }
    EXPECT_EQ(system.ParticleCount(), 2 * 5 + 7);

    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "its particles are still out";
    system.Simulate(1.0f);
    EXPECT_EQ(system.ParticleCount(), 17);
    system.Clear();
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    system.Simulate(0.01f);
    EXPECT_EQ(system.ParticleCount(), 5);
    system.SetMaxParticles(6);
    system.Emit(10);
    EXPECT_EQ(system.ParticleCount(), 6);
}

TEST_F(ParticleSystems, LocalParticlesMoveWithTheObjectWorldOnesStay)
{
    for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        SCOPED_TRACE(space == ParticleSpace::Local ? "local" : "world");
        ParticleSystem& system = MakeBurst(1, 10.0f);
        system.SetSimulationSpace(space);
        system.SetStartSpeed({0.0f, 0.0f});
        system.transform().SetPosition({1, 2, 3});
        system.Simulate(0.01f);
        system.transform().SetPosition({5, 2, 3});
        system.Simulate(0.01f);
        std::vector<ParticleDraw> draws;
        system.AppendDraws(draws);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].Position.x, space == ParticleSpace::Local ? 5.0f : 1.0f);
    }
}

TEST_F(ParticleSystems, SpeedFollowsTheConeAndGravityPullsDown)
{
    ParticleSystem& system = MakeBurst(50, 10.0f);
    system.SetStartSpeed({2.0f, 4.0f});
    system.SetSpreadAngle(30.0f);
    system.transform().SetEulerAngles({0, 90, 0});
    system.Simulate(0.0f);
    system.Simulate(1.0f);
    std::vector<ParticleDraw> draws;
    system.AppendDraws(draws);
    ASSERT_EQ(draws.size(), 50u);
    for (const ParticleDraw& draw : draws) {
        const float distance = glm::length(draw.Position);
        EXPECT_GE(distance, 2.0f - 1e-4f);
        EXPECT_LE(distance, 4.0f + 1e-4f);
        // Turned right, the cone opens along +x.
        EXPECT_GE(draw.Position.x / distance, std::cos(glm::radians(30.0f)) - 1e-4f);
    }

    ParticleSystem& falling = MakeBurst(1, 10.0f);
    falling.SetStartSpeed({0.0f, 0.0f});
    falling.SetGravityModifier(1.0f);
    falling.Simulate(0.0f);
    for (int i = 0; i < 10; ++i) {
        falling.Simulate(0.1f);
    }
    draws.clear();
    falling.AppendDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].Position.y, -0.5f * 9.81f, 0.6f);
}
