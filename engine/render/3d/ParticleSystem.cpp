#include "engine/render/3d/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/StructBuilder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this is taken as this long, so a zero duration cannot stall the loop.
constexpr float kShortestCycle = 0.01f;

Color Mix(const Color& a, const Color& b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

Color Multiply(const Color& a, const Color& b)
{
    return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A};
}

} // namespace

void ParticleBurst::Reflect(StructBuilder<ParticleBurst>& b)
{
    b.Field("time", &ParticleBurst::Time).Field("count", &ParticleBurst::Count);
}

void ColorKey::Reflect(StructBuilder<ColorKey>& b)
{
    b.Field("time", &ColorKey::Time).Field("color", &ColorKey::Value);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b)
{
    b.Field("m_Duration", &ParticleSystem::m_Duration)
        .Field("m_Looping", &ParticleSystem::m_Looping)
        .Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("m_StartLifetime", &ParticleSystem::m_StartLifetime)
        .Field("m_StartSpeed", &ParticleSystem::m_StartSpeed)
        .Field("m_StartSize", &ParticleSystem::m_StartSize)
        .Field("m_StartColor", &ParticleSystem::m_StartColor)
        .Field("m_SpreadAngle", &ParticleSystem::m_SpreadAngle)
        .Field("m_ShapeRadius", &ParticleSystem::m_ShapeRadius)
        .Field("m_GravityModifier", &ParticleSystem::m_GravityModifier)
        .Field("m_SimulationSpace", &ParticleSystem::m_SimulationSpace,
               {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
        .Field("m_EmissionRate", &ParticleSystem::m_EmissionRate)
        .Field("m_Bursts", &ParticleSystem::m_Bursts)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles)
        .Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_Additive", &ParticleSystem::m_Additive);
}

// Each system draws its own numbers, apart from the game's random source, so effects never change what the
// game draws; the instance id keeps two systems from looking alike.
ParticleSystem::ParticleSystem() : m_Random(static_cast<std::uint32_t>(InstanceID()) * 2654435761u + 1u) {}

void ParticleSystem::OnEnable()
{
    RenderWorld::Add(*this);
    if (m_PlayOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    RenderWorld::Remove(*this);
    Clear();
    m_Playing = false;
    m_Emitting = false;
}

void ParticleSystem::Update()
{
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play()
{
    if (m_Playing && m_Emitting) {
        return;
    }
    Restart();
}

void ParticleSystem::Restart()
{
    m_Playing = true;
    m_Emitting = true;
    m_CycleTime = 0.0f;
    m_RateCarry = 0.0f;
    m_CycleStart = true;
}

void ParticleSystem::Stop()
{
    m_Emitting = false;
    m_Playing = !m_Particles.empty();
}

void ParticleSystem::Clear()
{
    m_Particles.clear();
    if (!m_Emitting) {
        m_Playing = false;
    }
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Simulate(float dt)
{
    dt = std::max(dt, 0.0f);
    Age(dt);
    if (m_Emitting) {
        const float duration = std::max(m_Duration, kShortestCycle);
        float from = m_CycleTime;
        float to = from + dt;
        while (true) {
            EmitDuring(from, std::min(to, duration));
            if (to < duration) {
                m_CycleTime = to;
                break;
            }
            if (!m_Looping) {
                m_Emitting = false;
                m_CycleTime = duration;
                break;
            }
            from = 0.0f;
            to -= duration;
            m_CycleStart = true;
        }
    }
    if (!m_Emitting && m_Particles.empty()) {
        m_Playing = false;
    }
}

void ParticleSystem::EmitDuring(float from, float to)
{
    // Each step covers (from, to]; the first step of a cycle also takes in its start.
    for (const ParticleBurst& burst : m_Bursts) {
        const bool after = burst.Time > from || (m_CycleStart && burst.Time >= from);
        if (after && burst.Time <= to) {
            Emit(burst.Count);
        }
    }
    m_CycleStart = false;
    m_RateCarry += std::max(m_EmissionRate, 0.0f) * (to - from);
    const float whole = std::floor(m_RateCarry);
    m_RateCarry -= whole;
    Emit(static_cast<int>(whole));
}

float ParticleSystem::Draw(glm::vec2 range)
{
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    return range.x + (range.y - range.x) * uniform(m_Random);
}

glm::vec3 ParticleSystem::ConeDirection()
{
    const float cosMin = std::cos(glm::radians(std::clamp(m_SpreadAngle, 0.0f, 180.0f)));
    const float cosTheta = Draw({cosMin, 1.0f});
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Draw({0.0f, 2.0f * std::numbers::pi_v<float>});
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

void ParticleSystem::Spawn()
{
    if (static_cast<int>(m_Particles.size()) >= m_MaxParticles) {
        return;
    }
    Particle particle;
    const glm::vec3 direction = ConeDirection();
    particle.Position =
        m_ShapeRadius > 0.0f ? ConeDirection() * m_ShapeRadius * std::cbrt(Draw({0, 1})) : glm::vec3(0);
    particle.Velocity = direction * Draw(m_StartSpeed);
    if (m_SimulationSpace == ParticleSpace::World) {
        const Transform& where = transform();
        particle.Position = where.TransformPoint(particle.Position);
        particle.Velocity = where.TransformDirection(particle.Velocity);
    }
    particle.Lifetime = std::max(Draw(m_StartLifetime), 0.0f);
    particle.Size = std::max(Draw(m_StartSize), 0.0f);
    particle.Rotation = Draw({0.0f, 360.0f});
    m_Particles.push_back(particle);
}

void ParticleSystem::Age(float dt)
{
    std::erase_if(m_Particles, [dt](Particle& particle) {
        particle.Age += dt;
        return particle.Age >= particle.Lifetime;
    });
    if (m_Particles.empty()) {
        return;
    }
    glm::vec3 gravity(0.0f, -kGravity * m_GravityModifier, 0.0f);
    if (m_SimulationSpace == ParticleSpace::Local) {
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (Particle& particle : m_Particles) {
        particle.Velocity += gravity * dt;
        particle.Position += particle.Velocity * dt;
    }
}

Color ParticleSystem::ColorAt(float t) const
{
    const auto& keys = m_ColorOverLifetime;
    if (keys.empty()) {
        return Color::White();
    }
    if (t <= keys.front().Time) {
        return keys.front().Value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].Time) {
            const float span = keys[i].Time - keys[i - 1].Time;
            const float along = span > 0.0f ? (t - keys[i - 1].Time) / span : 1.0f;
            return Mix(keys[i - 1].Value, keys[i].Value, along);
        }
    }
    return keys.back().Value;
}

void ParticleSystem::AppendDraws(std::vector<ParticleDraw>& out) const
{
    const bool local = m_SimulationSpace == ParticleSpace::Local;
    const glm::mat4 toWorld = local ? transform().LocalToWorldMatrix() : glm::mat4(1.0f);
    for (const Particle& particle : m_Particles) {
        const float t =
            particle.Lifetime > 0.0f ? std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f) : 1.0f;
        ParticleDraw draw;
        draw.Position = local ? glm::vec3(toWorld * glm::vec4(particle.Position, 1.0f)) : particle.Position;
        draw.Size =
            particle.Size * (m_SizeOverLifetime.x + (m_SizeOverLifetime.y - m_SizeOverLifetime.x) * t);
        draw.Tint = Multiply(m_StartColor, ColorAt(t));
        draw.Rotation = particle.Rotation;
        draw.Additive = m_Additive;
        out.push_back(draw);
    }
}

} // namespace engine
