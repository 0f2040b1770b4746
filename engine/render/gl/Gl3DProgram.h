#pragma once

#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace engine {

// One linked GLSL program of the 3D pass. The sources are written once for both GLSL 3.30 core and GLSL ES
// 3.00; the version line (and the ES precision) is put in front for the context at hand. A shader that does
// not build throws std::runtime_error with the driver's log and the program's name.
class Gl3DProgram
{
public:
    Gl3DProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Gl3DProgram();
    Gl3DProgram(const Gl3DProgram&) = delete;
    Gl3DProgram& operator=(const Gl3DProgram&) = delete;

    void Use() const { glUseProgram(m_Program); }
    // -1 for a uniform the program does not use (GL then ignores the writes).
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

private:
    GLuint Compile(GLenum stage, std::string_view source) const;

    std::string m_Name;
    GLuint m_Program = 0;
};

} // namespace engine
