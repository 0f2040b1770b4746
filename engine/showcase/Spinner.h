#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

template <class T> class TypeBuilder;

// Turns its object at a steady rate, for models on show: `m_DegreesPerSecond` Euler degrees a second about
// its own axes, and, with a bob height, floats it up and down around where it started once every
// `m_BobPeriod` seconds. Game time, so a paused game holds it still.
class Spinner final : public Component
{
public:
    Spinner() = default;

    static void Reflect(TypeBuilder<Spinner>& b);

    glm::vec3 DegreesPerSecond() const { return m_DegreesPerSecond; }
    void SetDegreesPerSecond(const glm::vec3& degrees) { m_DegreesPerSecond = degrees; }

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 m_DegreesPerSecond{0.0f, 45.0f, 0.0f};
    float m_BobHeight = 0.0f;
    float m_BobPeriod = 2.0f;
    // Offsets the bob so that several spinners do not float in step.
    float m_BobPhase = 0.0f;

    glm::vec3 m_Rest{0.0f};
    float m_Age = 0.0f;
};

} // namespace engine
