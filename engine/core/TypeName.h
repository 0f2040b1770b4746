#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a class for messages and logs: demangled and without its namespaces, so
// `game::PlayerGun` reads "PlayerGun".
std::string TypeName(const std::type_info& type);

} // namespace engine
