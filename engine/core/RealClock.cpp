#include "engine/core/RealClock.h"

namespace engine {

double SystemRealClock::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

} // namespace engine
