#pragma once

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderLayers.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace render_test {

// A real window with the GL renderer over a test runtime, with the log captured: OpenWindow in SetUp,
// CloseWindow in TearDown, and Frame to run one frame and read it back.
class GlWindowFixture : public ::testing::Test
{
protected:
    // Fails the test (fatally) unless the GL renderer drives the new window.
    void OpenWindow(const std::string& title, int width, int height)
    {
        engine::WindowConfig config;
        config.Title = title;
        config.Width = width;
        config.Height = height;
        m_Platform = std::make_unique<engine::SdlPlatform>(m_Runtime.Runtime(), config);
        ASSERT_EQ(engine::Graphics::Renderer().Name(), "opengl");
    }

    // Closes the window; the log must hold no GL error.
    void CloseWindow()
    {
        m_Platform.reset();
        EXPECT_FALSE(m_Log.Contains("GL error")) << m_Log.Text();
    }

    void ExpectNoErrorLogged() const
    {
        EXPECT_FALSE(m_Log.Contains(engine::LogLevel::Error, "")) << m_Log.Text();
    }

    // One frame with `draw` (if any) as a render layer of that order, read back.
    engine::PixelBuffer Frame(const std::function<void(engine::Renderer&)>& draw = {}, int order = 0)
    {
        const int layer = draw ? engine::RenderLayers::Add(draw, order) : 0;
        const int before = m_Platform->FramesRun();
        m_Platform->StepFrame();
        if (draw) {
            engine::RenderLayers::Remove(layer);
        }
        EXPECT_EQ(m_Platform->FramesRun(), before + 1);
        return engine::Graphics::Renderer().ReadPixels();
    }

    engine::LogCapture m_Log;
    testing_support::TestRuntime m_Runtime;
    std::unique_ptr<engine::SdlPlatform> m_Platform;
};

} // namespace render_test
