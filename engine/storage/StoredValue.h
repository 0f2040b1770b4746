#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One stored setting: a key holds exactly one of these, and setting it with another type replaces it.
using StoredValue = std::variant<std::int32_t, float, std::string>;

// Whether two values are the same type and the same bits (so 0.f and -0.f differ, and a NaN equals itself).
bool SameStoredValue(const StoredValue& a, const StoredValue& b);

} // namespace engine
