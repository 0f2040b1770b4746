#include "engine/render/gl/Gl3DProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string Header()
{
    if (epoxy_is_desktop_gl()) {
        return "#version 330 core\n";
    }
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

} // namespace

Gl3DProgram::Gl3DProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : m_Name(std::move(name))
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glLinkProgram(m_Program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(m_Program, true);
        glDeleteProgram(m_Program);
        throw std::runtime_error("3D shader '" + m_Name + "' does not link: " + log);
    }
}

Gl3DProgram::~Gl3DProgram()
{
    glDeleteProgram(m_Program);
}

GLuint Gl3DProgram::Compile(GLenum stage, std::string_view source) const
{
    const std::string text = Header() + std::string(source);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("3D shader '" + m_Name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " stage) does not compile: " + log);
    }
    return shader;
}

} // namespace engine
