#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderLayers.h"
#include "engine/system/Screen.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

namespace render3d_test {

// A test runtime whose frames end by drawing the render layers into a fresh null renderer, on a screen of
// 400 x 200 pixels, so a test reads what each camera would have drawn.
class Render3dTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    Render3dTest()
    {
        engine::Graphics::Install(std::make_unique<engine::NullRenderer>());
        engine::Screen::SetSize(kWidth, kHeight);
        engine::RenderSettings::Reset();
        m_Runtime->PhaseHooks(engine::FramePhase::Render).Add([] {
            engine::Renderer& renderer = engine::Graphics::Renderer();
            renderer.BeginFrame(engine::Screen::Width(), engine::Screen::Height());
            engine::RenderLayers::DrawAll(renderer);
            renderer.EndFrame();
        });
    }
    ~Render3dTest() override { engine::RenderSettings::Reset(); }

    const std::vector<engine::CameraPass>& Drawn() const
    {
        return static_cast<engine::NullRenderer&>(engine::Graphics::Renderer()).LastCameras();
    }

    void Frame() { m_Runtime.Frame(); }

    testing_support::TestRuntime m_Runtime;
};

} // namespace render3d_test
