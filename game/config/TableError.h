#pragma once

#include <stdexcept>

namespace game {

// A broken table file or a lookup the table cannot answer. The message names the file, the line where one is
// known ("WeaponData.txt:12: ...") and what is wrong; a bad table is a packaging error, so callers let it
// stop the operation that read it.
class TableError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
