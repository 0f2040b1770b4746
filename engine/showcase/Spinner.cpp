#include "engine/showcase/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void Spinner::Reflect(TypeBuilder<Spinner>& b)
{
    b.Field("m_DegreesPerSecond", &Spinner::m_DegreesPerSecond)
        .Field("m_BobHeight", &Spinner::m_BobHeight)
        .Field("m_BobPeriod", &Spinner::m_BobPeriod)
        .Field("m_BobPhase", &Spinner::m_BobPhase);
}

void Spinner::Awake()
{
    m_Rest = transform().LocalPosition();
}

void Spinner::Update()
{
    const float dt = Time::DeltaTime();
    transform().Rotate(m_DegreesPerSecond * dt);
    if (m_BobHeight == 0.0f || m_BobPeriod <= 0.0f) {
        return;
    }
    m_Age += dt;
    const float turn = (m_Age / m_BobPeriod + m_BobPhase) * glm::two_pi<float>();
    transform().SetLocalPosition(m_Rest + glm::vec3(0.0f, m_BobHeight * std::sin(turn), 0.0f));
}

} // namespace engine
