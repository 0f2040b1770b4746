#include "EglContext.h"
#include "engine/render/3d/CameraProjection.h"
#include "engine/render/gl/Gl3DPass.h"
#include "engine/render/gl/GlFramebuffer.h"

#include <epoxy/gl.h>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

// The phone build draws with OpenGL ES 3.0: the same shaders, under the ES version line, must build and draw.
TEST(Gl3DPassOnGlEs, ShadersBuildAndALitBoxIsDrawn)
{
    render_test::EglContext context(render_test::EglContext::Api::OpenGlEs30);
    if (!context.Ready()) {
        GTEST_SKIP() << "no OpenGL ES 3.0 context through EGL";
    }
    ASSERT_FALSE(epoxy_is_desktop_gl());
    constexpr int kSize = 16;
    Gl3DPass pass;
    GlFramebuffer frame;
    frame.Resize(kSize, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Framebuffer());
    glViewport(0, 0, kSize, kSize);

    CameraProjection projection;
    projection.PixelRect = {0, 0, kSize, kSize};
    CameraPass camera;
    camera.View = projection.View();
    camera.Projection = projection.Projection();
    camera.Clear = CameraClear::Sky;
    camera.Light.Direction = {0, 0, 1};
    camera.Light.Ambient = Color::Black();
    MeshDraw box;
    box.Model = glm::translate(glm::mat4(1.0f), {0, 0, 3});
    box.Albedo = Color::Red();
    camera.Meshes.push_back(box);
    ParticleDraw spark;
    spark.Position = {2, 2, 5};
    camera.Particles.push_back(spark);
    camera.Post.Saturation = 0.5f;
    camera.Post.Snow = true;
    pass.Draw(camera, kSize, kSize);

    std::uint8_t rgba[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Framebuffer());
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Half saturated red: (1 + 0.299) / 2 red, 0.299 / 2 green and blue (snow may fall on it: at least that).
    EXPECT_GE(rgba[0], 160);
    EXPECT_GE(rgba[1], 30);
    EXPECT_GE(rgba[2], 30);
}
