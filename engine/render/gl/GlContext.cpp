#include "engine/render/gl/GlContext.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <epoxy/gl.h>

namespace engine {

namespace {

#ifndef NDEBUG
const char* ErrorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}
#endif

std::string Text(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

} // namespace

std::string GlDescription()
{
    return Text(GL_VERSION) + " on " + Text(GL_RENDERER);
}

bool GlIsEs()
{
    return !epoxy_is_desktop_gl();
}

void RequireGlVersion()
{
    const int version = epoxy_gl_version();
    const int needed = GlIsEs() ? 30 : 33;
    if (version < needed) {
        throw GlError("the GL context is " + GlDescription() + ", older than the " +
                      (GlIsEs() ? "OpenGL ES 3.0" : "OpenGL 3.3") + " the renderer needs");
    }
}

void GlCheckErrors([[maybe_unused]] std::string_view where)
{
#ifndef NDEBUG
    // A lost context keeps answering with errors; a handful per call is enough to see what happened.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            return;
        }
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", error);
        Log::Error(std::string("GL error ") + ErrorName(error) + " (" + code + ") after " +
                   std::string(where));
    }
#endif
}

} // namespace engine
