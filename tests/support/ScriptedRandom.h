#pragma once

#include "engine/core/RandomSource.h"

#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

// A random source that answers from a script, to reach chosen outcomes. Each integer draw Range(min, max)
// takes the next scripted value, which must lie in [min, max); once the script has run out it answers as
// WhenEmpty says. Raw draws (NextUInt, and so Value and the float ranges) come from their own script in a
// cycle, 0 without one.
class ScriptedRandom final : public engine::RandomSource
{
public:
    enum class WhenEmpty
    {
        // An unscripted draw fails the test (and answers min).
        Fail,
        // Unscripted draws answer min, for tests that script only the first draws.
        Minimum,
        // Unscripted draws answer the last scripted value again.
        RepeatLast,
    };

    explicit ScriptedRandom(std::deque<int> draws, WhenEmpty whenEmpty = WhenEmpty::Fail)
        : m_Draws(std::move(draws)), m_WhenEmpty(whenEmpty)
    {
    }

    // Only raw draws, for the ends of the float ranges.
    static ScriptedRandom RawDraws(std::vector<std::uint32_t> raw)
    {
        ScriptedRandom random({}, WhenEmpty::Fail);
        random.m_Raw = std::move(raw);
        return random;
    }

    using engine::RandomSource::Range;

    void Seed(std::uint64_t) override {}

    std::uint32_t NextUInt() override { return m_Raw.empty() ? 0u : m_Raw.at(m_NextRaw++ % m_Raw.size()); }

    int Range(int min, int max) override
    {
        if (m_Draws.empty()) {
            return Unscripted(min, max);
        }
        const int value = m_Draws.front();
        m_Draws.pop_front();
        m_Last = value;
        EXPECT_TRUE(value >= min && value < max) << value << " outside [" << min << ", " << max << ")";
        return value;
    }

private:
    int Unscripted(int min, int max) const
    {
        switch (m_WhenEmpty) {
        case WhenEmpty::Fail:
            ADD_FAILURE() << "an unscripted draw in [" << min << ", " << max << ")";
            return min;
        case WhenEmpty::Minimum:
            return min;
        case WhenEmpty::RepeatLast:
            return m_Last.value_or(min);
        }
        return min;
    }

    std::deque<int> m_Draws;
    WhenEmpty m_WhenEmpty;
    std::optional<int> m_Last;
    std::vector<std::uint32_t> m_Raw;
    std::size_t m_NextRaw = 0;
};

} // namespace testing_support
