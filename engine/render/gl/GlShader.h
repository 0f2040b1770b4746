#pragma once

#include "engine/render/gl/GlContext.h"

#include <string_view>

namespace engine {

// The default precision an OpenGL ES shader declares: medium floats are enough for the 2D batcher, the 3D
// pass's positions, depths and fog want high floats and ints. Desktop GL has no such line.
enum class GlPrecision
{
    Medium,
    High
};

// A linked GL program made from the bodies of a vertex and a fragment shader. The version line is put in
// front to suit the context ("#version 330 core", or "#version 300 es" with the precision asked for), so a
// body must use only what both languages have: `in`/`out`, `layout(location = N)` inputs, `texture()`.
class GlShader
{
public:
    // Throws GlError with `name`, the stage and the driver's log when a stage does not compile or link.
    GlShader(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
             GlPrecision precision);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    GlName Program() const { return m_Program; }
    void Use() const;
    // -1 when the program has no such uniform (the GL then ignores writes to it).
    int Uniform(const char* name) const;

private:
    GlName m_Program = 0;
};

} // namespace engine
