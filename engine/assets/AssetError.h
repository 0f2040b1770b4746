#pragma once

#include <stdexcept>

namespace engine {

// Bad content in an asset file (a prefab, a scene, a resource a loader could not read). The message names the
// file, the place in it as a JSON pointer ("/children/2/components/0/m_Btn") or a line and column for a
// syntax error, and what is wrong.
class AssetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
