#pragma once

#include "engine/art/SpriteAtlas.h"
#include "engine/core/Color.h"

#include <string>

namespace testing_support {

// A pixel of an atlas sprite, x from the left and y from the top of its rectangle; the centre by default.
inline engine::Color SpritePixel(const std::string& name, int x = -1, int y = -1)
{
    const engine::Sprite& sprite = *engine::SpriteAtlas::Get(name);
    const engine::PixelBuffer& atlas = engine::SpriteAtlas::Pixels();
    const engine::SpriteRect& rect = sprite.Rect();
    x = x < 0 ? static_cast<int>(rect.Width / 2) : x;
    y = y < 0 ? static_cast<int>(rect.Height / 2) : y;
    return atlas.At(static_cast<int>(rect.X) + x,
                    atlas.Height() - static_cast<int>(rect.Y + rect.Height) + y);
}

} // namespace testing_support
