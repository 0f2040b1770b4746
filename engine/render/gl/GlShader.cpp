#include "engine/render/gl/GlShader.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace engine {

namespace {

std::string Header(GlPrecision precision)
{
    if (!GlIsEs()) {
        return "#version 330 core\n";
    }
    return precision == GlPrecision::High ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                          : "#version 300 es\nprecision mediump float;\n";
}

// The driver's log of a shader (glGetShaderiv, glGetShaderInfoLog) or a program (the glGetProgram pair).
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    getLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body, GlPrecision precision)
{
    const std::string source = Header(precision) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw GlError("GL shader '" + std::string(name) + "': the " +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      " stage does not compile: " + log);
    }
    return shader;
}

} // namespace

GlShader::GlShader(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                   GlPrecision precision)
{
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody, precision);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody, precision);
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
        const std::string log = InfoLog(m_Program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(m_Program);
        throw GlError("GL shader '" + std::string(name) + "' does not link: " + log);
    }
}

GlShader::~GlShader()
{
    glDeleteProgram(m_Program);
}

void GlShader::Use() const
{
    glUseProgram(m_Program);
}

int GlShader::Uniform(const char* name) const
{
    return glGetUniformLocation(m_Program, name);
}

} // namespace engine
