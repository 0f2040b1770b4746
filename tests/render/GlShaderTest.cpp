/*
 * Builds small shader programs in a real GL context and checks both the working path and the text
 * of the errors. A test opens a context for its API parameter, skips when EGL cannot provide one,
 * and then constructs shaders. The context has to come first, because compiling needs a current
 * one, and as the earlier local it also outlives the shaders.
 */
#include "engine/render/gl/GlShader.h"

#include "EglContext.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;
using render_test::EglContext;

namespace {

// There is no #version line here: GLSL wants it ahead of the code and it differs between the two
// APIs, so it cannot be part of a shared body.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uOffset;
void main() { gl_Position = vec4(aPosition + uOffset, 0.0, 1.0); }
)";

constexpr const char* kFragment = R"(
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = uColor; }
)";

// A fragment body that reads a variable nobody declared.
constexpr const char* kBrokenFragment = R"(
out vec4 oColor;
void main() { oColor = vec4(uMissing); }
)";

// Links but disagrees on the type of a varying passed from the vertex stage.
constexpr const char* kVertexWithVarying = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vValue;
void main() { vValue = aPosition; gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kFragmentWithOtherVarying = R"(
in vec3 vValue;
out vec4 oColor;
void main() { oColor = vec4(vValue, 1.0); }
)";

// Returns the GlError text, or an empty string when the shader builds. An unexpected success
// therefore fails the searches below instead of passing unnoticed.
std::string ErrorOf(const char* vertex, const char* fragment)
{
    try {
        GlShader shader("test quad", vertex, fragment, GlPrecision::Medium);
    } catch (const GlError& error) {
        return error.what();
    }
    return "";
}

class GlShaderOnEachApi : public ::testing::TestWithParam<EglContext::Api>
{
};

} // namespace

// One body builds under both version lines, with either precision, and its uniforms are found.
TEST_P(GlShaderOnEachApi, BuildsTheSameBodiesAtEitherPrecision)
{
    EglContext context(GetParam());
    if (!context.Ready()) {
        GTEST_SKIP() << "no such GL context through EGL";
    }
    for (const GlPrecision precision : {GlPrecision::Medium, GlPrecision::High}) {
        GlShader shader("test quad", kVertex, kFragment, precision);
        EXPECT_NE(shader.Program(), 0u);
        // Location 0 is a valid uniform location, so the check is for 0 or more; -1 stands for a
        // name that was not found.
        EXPECT_GE(shader.Uniform("uOffset"), 0);
        EXPECT_GE(shader.Uniform("uColor"), 0);
        EXPECT_EQ(shader.Uniform("uNotThere"), -1);
    }
}

// A failing stage names the shader, the stage and what the driver said.
TEST_P(GlShaderOnEachApi, ReportsTheShaderTheStageAndTheDriverLog)
{
    EglContext context(GetParam());
    if (!context.Ready()) {
        GTEST_SKIP() << "no such GL context through EGL";
    }
    const std::string compile = ErrorOf(kVertex, kBrokenFragment);
    EXPECT_NE(compile.find("GL shader 'test quad': the fragment stage does not compile: "), std::string::npos)
        << compile;
    EXPECT_NE(compile.find("uMissing"), std::string::npos) << compile;

    // Each stage compiles alone; vec2 against vec3 for vValue shows up only at link time.
    const std::string link = ErrorOf(kVertexWithVarying, kFragmentWithOtherVarying);
    EXPECT_NE(link.find("GL shader 'test quad' does not link: "), std::string::npos) << link;
    // Drivers word the link error differently, so a length beyond the fixed prefix is enough to
    // show that a log was appended.
    EXPECT_GT(link.size(), std::string("GL shader 'test quad' does not link: ").size()) << link;
}

INSTANTIATE_TEST_SUITE_P(GlShader, GlShaderOnEachApi,
                         ::testing::Values(EglContext::Api::OpenGl33, EglContext::Api::OpenGlEs30));
