#pragma once

#include "engine/core/Color.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Texture.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// How a model's picture is taken: its size in pixels, the direction the camera looks along (the default
// looks along -x, so a gun whose barrel points along +z points right), the free space left around the
// model as a fraction of its size, and the colour behind it (clear: the picture's background is see-through).
struct PictureOptions
{
    int Width = 256;
    int Height = 256;
    glm::vec3 ViewDirection{-1.0f, 0.0f, 0.0f};
    float Margin = 0.08f;
    Color Background = Color::Clear();
};

// Pictures of object trees made of primitives, such as the guns on the board and in the shop, kept by name.
// Each is drawn once, with an orthographic camera fitted around the tree's meshes, into a render target
// during the next frame's drawing; the tree may be gone by then (it can be an inactive instance made only
// for this). With the null renderer (headless runs) a picture is a blank texture of the background colour.
// Main thread only.
class ModelPictures
{
public:
    ModelPictures() = delete;

    // The picture of `root` and the meshes below it (renderers that are enabled on objects that are active
    // themselves; `root` itself may be inactive). Taking a picture under a name again replaces the old one.
    static TextureId Render(const std::string& name, const GameObject& root,
                            const PictureOptions& options = {});
    // kNoTexture when no picture has that name.
    static TextureId Find(std::string_view name);
    // Releases the picture of that name, if there is one.
    static void Release(std::string_view name);
    // Releases every picture.
    static void Clear();

    // The pass that draws `root` as Render would, into `target`.
    static CameraPass BuildPass(const GameObject& root, const PictureOptions& options, TextureId target);
};

} // namespace engine
