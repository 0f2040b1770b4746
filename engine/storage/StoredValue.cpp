#include "engine/storage/StoredValue.h"

#include <bit>

namespace engine {

bool SameStoredValue(const StoredValue& a, const StoredValue& b)
{
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* left = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*left) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

} // namespace engine
