#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Sprite.h"
#include "engine/showcase/ShowcaseComponents.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace showcase_test {

// One vertex of the last frame's canvas as drawn: where, in what colour, with which texture and clip.
struct DrawnVertex
{
    glm::vec2 Position{0.0f};
    glm::vec2 Uv{0.0f};
    std::array<std::uint8_t, 4> Rgba{};
    engine::TextureId Texture = engine::kNoTexture;
    bool Clipped = false;
    engine::PixelRect Clip;
};

// The shipped showcase scene on a 540 x 960 screen, drawn each frame into a fresh null renderer, with
// Input fed at the start of every frame. The log is captured from the start.
class ShowcaseScene : public ::testing::Test
{
protected:
    ShowcaseScene()
    {
        engine::Graphics::Install(std::make_unique<engine::NullRenderer>());
        engine::Screen::SetSize(540, 960);
        engine::Input::Reset();
        engine::RenderSettings::Reset();
        engine::RegisterEngineComponents();
        engine::RegisterShowcaseComponents();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        engine::SceneLoader::Install(m_Runtime.Runtime());
        m_Runtime->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);
        m_Runtime->PhaseHooks(engine::FramePhase::Render).Add([] {
            engine::Renderer& renderer = engine::Graphics::Renderer();
            renderer.BeginFrame(engine::Screen::Width(), engine::Screen::Height());
            engine::RenderLayers::DrawAll(renderer);
            renderer.EndFrame();
        });
        engine::SceneManager::LoadScene("Showcase");
        m_Runtime.RunFrames(2);
    }
    ~ShowcaseScene() override
    {
        engine::RenderSettings::Reset();
        engine::Resources::Reset();
        engine::Input::Reset();
    }

    static const engine::NullRenderer& Renderer()
    {
        return static_cast<engine::NullRenderer&>(engine::Graphics::Renderer());
    }

    static engine::GameObject& Object(const std::string& path)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
        if (!object) {
            throw std::runtime_error("no object " + path + " in the showcase");
        }
        return *object;
    }
    template <class T> static T& Get(const std::string& path)
    {
        engine::Ref<T> component = Object(path).GetComponent<T>();
        if (!component) {
            throw std::runtime_error("no such component on " + path);
        }
        return *component;
    }

    // The object's rect on the screen, in pixels.
    static engine::PixelRect ScreenRect(const std::string& path)
    {
        auto& rect = dynamic_cast<engine::RectTransform&>(Object(path).transform());
        const auto corners = rect.GetWorldCorners();
        return {glm::vec2(corners[0]), glm::vec2(corners[2])};
    }

    // Every vertex of the last frame's UI inside `rect` (its edges included, give or take half a pixel).
    static std::vector<DrawnVertex> DrawnIn(const engine::PixelRect& rect)
    {
        std::vector<DrawnVertex> drawn;
        for (const engine::UiDrawList& list : Renderer().LastUi()) {
            for (const engine::UiBatch& batch : list.Batches()) {
                for (std::uint32_t i = batch.FirstIndex; i < batch.FirstIndex + batch.IndexCount; ++i) {
                    const engine::UiVertex& vertex = list.Vertices()[list.Indices()[i]];
                    const glm::vec2 p = vertex.Position;
                    if (p.x >= rect.Min.x - 0.5f && p.y >= rect.Min.y - 0.5f && p.x <= rect.Max.x + 0.5f &&
                        p.y <= rect.Max.y + 0.5f) {
                        drawn.push_back(
                            {p, vertex.Uv, vertex.Rgba, batch.Texture, batch.Clipped, batch.Clip});
                    }
                }
            }
        }
        return drawn;
    }
    static std::vector<DrawnVertex> DrawnIn(const std::string& path) { return DrawnIn(ScreenRect(path)); }

    // The vertices cut from the sprite's part of its texture.
    static std::vector<DrawnVertex> OfSprite(std::vector<DrawnVertex> drawn, const engine::Sprite& sprite)
    {
        constexpr float kTexel = 1e-4f;
        std::erase_if(drawn, [&](const DrawnVertex& v) {
            return v.Texture != sprite.Texture() || glm::any(glm::lessThan(v.Uv, sprite.UvMin() - kTexel)) ||
                   glm::any(glm::greaterThan(v.Uv, sprite.UvMax() + kTexel));
        });
        return drawn;
    }

    // The bounding box of the vertices.
    static engine::PixelRect Bounds(const std::vector<DrawnVertex>& drawn)
    {
        engine::PixelRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const DrawnVertex& vertex : drawn) {
            box.Min = glm::min(box.Min, vertex.Position);
            box.Max = glm::max(box.Max, vertex.Position);
        }
        return box;
    }

    // A tap at a screen point, pressed and released in frames of their own.
    void Tap(glm::vec2 at)
    {
        for (engine::PointerAction action : {engine::PointerAction::Down, engine::PointerAction::Up}) {
            engine::PointerEvent event;
            event.Action = action;
            event.WindowPosition = engine::Input::ScreenToWindow(at);
            engine::Input::Queue(event);
            m_Runtime.Frame();
        }
    }

    engine::LogCapture m_Log;
    testing_support::TestRuntime m_Runtime;
};

} // namespace showcase_test
