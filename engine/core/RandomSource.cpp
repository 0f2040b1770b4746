#include "engine/core/RandomSource.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

float RandomSource::Value()
{
    // 24 random bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float RandomSource::Range(float min, float max)
{
    float value = min + (max - min) * Value();
    // Rounding must not leave the range.
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int RandomSource::Range(int min, int max)
{
    if (min == max) {
        return min;
    }
    bool reversed = max < min;
    if (reversed) {
        std::swap(min, max);
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    auto offset = static_cast<std::int64_t>(draw % span);
    return static_cast<int>(reversed ? max - offset : min + offset);
}

void SeededRandom::Seed(std::uint64_t seed)
{
    m_State = 0;
    NextUInt();
    m_State += seed;
    NextUInt();
}

std::uint32_t SeededRandom::NextUInt()
{
    std::uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

void Random::InitState(std::uint64_t seed)
{
    Runtime::Current().RandomService().Seed(seed);
}

float Random::Value()
{
    return Runtime::Current().RandomService().Value();
}

float Random::Range(float min, float max)
{
    return Runtime::Current().RandomService().Range(min, max);
}

int Random::Range(int min, int max)
{
    return Runtime::Current().RandomService().Range(min, max);
}

} // namespace engine
