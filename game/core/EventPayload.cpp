#include "game/core/EventPayload.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace game {

PayloadCastError::PayloadCastError(std::string expected, std::string actual)
    : std::logic_error("event payload is " + actual + ", the listener expected " + expected),
      m_Expected(std::move(expected)), m_Actual(std::move(actual))
{
}

std::string PayloadClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view ownNamespace = "game::";
    if (name.starts_with(ownNamespace)) {
        name.erase(0, ownNamespace.size());
    }
    return name;
}

} // namespace game
