#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/CameraPass.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <vector>

namespace engine {

template <class T> class TypeBuilder;
template <class S> class StructBuilder;

// A number of particles emitted at once, `Time` seconds into each cycle.
struct ParticleBurst
{
    float Time = 0.0f;
    int Count = 10;

    static void Reflect(StructBuilder<ParticleBurst>& b);
};

// One key of a colour gradient over a particle's life: `Time` 0 is its birth, 1 its end.
struct ColorKey
{
    float Time = 0.0f;
    Color Value = Color::White();

    static void Reflect(StructBuilder<ColorKey>& b);
};

enum class ParticleSpace
{
    // Particles move with the system's object.
    Local,
    // Particles stay where they were emitted when the object moves.
    World
};

// Emits camera-facing particles from its object along its +z inside a cone, in cycles of `m_Duration`
// seconds: a steady rate plus bursts. Each particle lives a random lifetime, starts with a random speed and
// size, falls with gravity, and scales and changes colour over its life. Ranges ([min, max]) are drawn
// uniformly. Simulated in Update with the frame's game time.
class ParticleSystem : public Component
{
public:
    ParticleSystem();

    static void Reflect(TypeBuilder<ParticleSystem>& b);

    // Starts a new cycle (nothing when already playing).
    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    // Removes every particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // From Play until it has stopped emitting and its last particle died.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

    bool Looping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float EmissionRate() const { return m_EmissionRate; }
    void SetEmissionRate(float perSecond) { m_EmissionRate = perSecond; }
    const std::vector<ParticleBurst>& Bursts() const { return m_Bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_Bursts = std::move(bursts); }
    void SetStartLifetime(glm::vec2 range) { m_StartLifetime = range; }
    void SetStartSpeed(glm::vec2 range) { m_StartSpeed = range; }
    void SetStartSize(glm::vec2 range) { m_StartSize = range; }
    void SetStartColor(Color color) { m_StartColor = color; }
    // Half the opening angle of the emission cone, degrees.
    void SetSpreadAngle(float degrees) { m_SpreadAngle = degrees; }
    // Multiples of 9.81 m/s^2 pulling down.
    void SetGravityModifier(float modifier) { m_GravityModifier = modifier; }
    void SetSimulationSpace(ParticleSpace space) { m_SimulationSpace = space; }
    // Size multipliers at birth and at the end of life.
    void SetSizeOverLifetime(glm::vec2 startEnd) { m_SizeOverLifetime = startEnd; }
    void SetColorOverLifetime(std::vector<ColorKey> keys) { m_ColorOverLifetime = std::move(keys); }
    void SetAdditive(bool additive) { m_Additive = additive; }
    void SetMaxParticles(int count) { m_MaxParticles = count; }
    void SetSeed(std::uint32_t seed) { m_Random.seed(seed); }

    // Advances the simulation by `dt` seconds (Update does this with the frame's time).
    void Simulate(float dt);
    // The live particles as camera-facing squares in world space.
    void AppendDraws(std::vector<ParticleDraw>& out) const;
    // The gradient's colour at `t` (0..1 of a life), white without keys.
    Color ColorAt(float t) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle
    {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 1.0f;
        float Rotation = 0.0f;
    };

    void Restart();
    void EmitDuring(float from, float to);
    void Spawn();
    float Draw(glm::vec2 range);
    glm::vec3 ConeDirection();
    void Age(float dt);

    float m_Duration = 1.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    glm::vec2 m_StartLifetime{1.0f, 1.0f};
    glm::vec2 m_StartSpeed{5.0f, 5.0f};
    glm::vec2 m_StartSize{1.0f, 1.0f};
    Color m_StartColor = Color::White();
    float m_SpreadAngle = 25.0f;
    float m_ShapeRadius = 0.0f;
    float m_GravityModifier = 0.0f;
    ParticleSpace m_SimulationSpace = ParticleSpace::Local;
    float m_EmissionRate = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    int m_MaxParticles = 1000;
    glm::vec2 m_SizeOverLifetime{1.0f, 1.0f};
    std::vector<ColorKey> m_ColorOverLifetime;
    bool m_Additive = false;

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_CycleTime = 0.0f;
    float m_RateCarry = 0.0f;
    bool m_CycleStart = true;
    std::minstd_rand m_Random;
};

} // namespace engine
