#pragma once

#include <epoxy/egl.h>

namespace render_test {

// A GL context without a window, on Mesa's surfaceless EGL platform (no display needed): OpenGL 3.3 core or
// OpenGL ES 3.0. Current from construction while Ready(); nothing when the driver cannot make one.
class EglContext
{
public:
    enum class Api
    {
        OpenGl33,
        OpenGlEs30
    };

    explicit EglContext(Api api)
    {
        m_Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        const bool desktop = api == Api::OpenGl33;
        if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, nullptr, nullptr) ||
            !eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API)) {
            return;
        }
        // Surfaceless displays may list no configs; a context then needs none (EGL_KHR_no_config_context).
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, desktop ? EGL_OPENGL_BIT : EGL_OPENGL_ES3_BIT,
                                           EGL_NONE};
        EGLConfig config = EGL_NO_CONFIG_KHR;
        EGLint found = 0;
        if (!eglChooseConfig(m_Display, configAttributes, &config, 1, &found) || found == 0) {
            config = EGL_NO_CONFIG_KHR;
        }
        const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                            3,
                                            EGL_CONTEXT_MINOR_VERSION,
                                            3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                            EGL_NONE};
        const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        m_Context =
            eglCreateContext(m_Display, config, EGL_NO_CONTEXT, desktop ? desktopAttributes : esAttributes);
        if (m_Context != EGL_NO_CONTEXT) {
            m_Ready = eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context) == EGL_TRUE;
        }
    }

    ~EglContext()
    {
        if (m_Display == EGL_NO_DISPLAY) {
            return;
        }
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Context != EGL_NO_CONTEXT) {
            eglDestroyContext(m_Display, m_Context);
        }
        eglTerminate(m_Display);
    }

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool Ready() const { return m_Ready; }

private:
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    bool m_Ready = false;
};

} // namespace render_test
