#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// GL object names (a GLuint), without pulling the GL headers into every file.
using GlName = std::uint32_t;

// A GL set-up the renderer cannot work with: a context too old, a shader that does not compile.
class GlError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the current context is, for the log: "OpenGL 3.3 (Core Profile) Mesa ... on llvmpipe".
std::string GlDescription();

// Throws GlError unless the current context offers OpenGL 3.3 or OpenGL ES 3.0.
void RequireGlVersion();

// In debug builds, logs every pending GL error as "GL error GL_INVALID_OPERATION (0x0502) after <where>";
// release builds skip the query, which would stall the pipeline.
void GlCheckErrors(std::string_view where);

// True on OpenGL ES contexts (shaders then start with "#version 300 es").
bool GlIsEs();

} // namespace engine
