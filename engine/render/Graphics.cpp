#include "engine/render/Graphics.h"

#include "engine/render/NullRenderer.h"

namespace engine {

namespace {

std::unique_ptr<Renderer>& Current()
{
    static std::unique_ptr<Renderer> s_Renderer = std::make_unique<NullRenderer>();
    return s_Renderer;
}

} // namespace

Renderer& Graphics::Renderer()
{
    return *Current();
}

void Graphics::Install(std::unique_ptr<engine::Renderer> renderer)
{
    Current() = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

} // namespace engine
