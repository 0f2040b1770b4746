#pragma once

#include <stdexcept>

namespace engine {

// Raised when code uses a handle that is empty or whose object has been destroyed; the message names the
// type and, when known, the object.
class MissingReferenceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
