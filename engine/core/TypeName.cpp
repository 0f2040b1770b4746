/*
 * Turns a type's mangled symbol into a short class name and keeps it in a table, so later requests
 * for that type skip the demangling and stripping.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

std::string Demangle(const char* mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled text is used instead.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// Drops the namespace qualifiers of the outermost name, leaving template arguments as they are.
std::string StripNamespaces(const std::string& name)
{
    // Only separators outside brackets move the start: in "a::B<c::D>" it moves to 3, the inner
    // "::" lies at depth 1, and "B<c::D>" remains.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

} // namespace

std::string TypeName(const std::type_info& type)
{
    static std::unordered_map<std::type_index, std::string> s_Names;
    auto found = s_Names.find(type);
    if (found != s_Names.end()) {
        return found->second;
    }
    std::string name = StripNamespaces(Demangle(type.name()));
    s_Names.emplace(type, name);
    return name;
}

} // namespace engine
