/*
 * Narrows a view past IsSpace characters at either end; the result still points into the caller's
 * text.
 */
#include "engine/core/TextParse.h"

namespace engine {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace engine
