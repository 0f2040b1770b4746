#include "engine/platform/FrameSchedule.h"

namespace engine {

FrameSchedule::Clock::time_point FrameSchedule::Next(Clock::time_point now)
{
    m_Due += m_Period;
    if (now - m_Due > m_Period * kMaxLatePeriods) {
        m_Due = now;
    }
    return m_Due;
}

} // namespace engine
