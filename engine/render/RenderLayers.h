#pragma once

#include <functional>

namespace engine {

class Renderer;

// The things that draw each frame (cameras, canvases, debug overlays), called in `order` (lower first, equal
// orders as added) between the platform's BeginFrame and EndFrame. Cameras use their depth; overlay canvases
// draw after every camera, from kOverlayOrder plus their sorting order. Main thread only.
class RenderLayers
{
public:
    RenderLayers() = delete;

    using Draw = std::function<void(Renderer&)>;

    static constexpr int kOverlayOrder = 1'000'000;

    // Returns an id for Remove.
    static int Add(Draw draw, int order);
    static void Remove(int id);
    // Moves an entry to another order, keeping its id.
    static void SetOrder(int id, int order);

    // Called by the platform inside the frame.
    static void DrawAll(Renderer& renderer);
};

} // namespace engine
