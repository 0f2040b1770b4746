#pragma once

#include <cstdint>

namespace engine {

// The source of random numbers the game draws from. The ranges follow the engine's rules: a float range
// includes both ends, an int range excludes its maximum. Tests install a seeded one, or a subclass that
// returns scripted values.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    virtual void Seed(std::uint64_t seed) = 0;
    virtual std::uint32_t NextUInt() = 0;

    // In [0, 1], both ends included.
    virtual float Value();
    // In [min, max], both ends included (the ends may come in either order).
    virtual float Range(float min, float max);
    // In [min, max); min when max == min; in (max, min] when max < min.
    virtual int Range(int min, int max);
};

// A small, fast, seedable generator (PCG32) giving the same sequence for a seed on every platform.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed) override;
    std::uint32_t NextUInt() override;

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0xda3e39cb94b95bdbULL;
};

// Draws from the current runtime's random source.
class Random
{
public:
    static void InitState(std::uint64_t seed);
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
};

} // namespace engine
