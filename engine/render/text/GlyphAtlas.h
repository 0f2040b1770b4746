#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine {

// Glyph bitmaps packed into Alpha8 pages of the TextureStore: white pixels whose alpha is the glyph's
// coverage, so a quad's vertex colour tints them. Bitmaps go onto shelves (rows of similar height); a full
// page makes the next one, and a bitmap larger than a page gets a page of its own. With pixels on demand
// (headless runs, where no renderer uploads a page), a page keeps only where each bitmap went and how to draw
// it again, and paints itself the first time its pixels are asked for. Main thread only.
class GlyphAtlas
{
public:
    static constexpr int kPageSize = 1024;
    // Empty pixels kept around each bitmap, so linear filtering never reads a neighbour.
    static constexpr int kPadding = 1;

    // Where a bitmap went: its page and texture coordinates (v up, as quads take them).
    struct Placement
    {
        TextureId Page = kNoTexture;
        glm::vec2 UvMin{0.0f};
        glm::vec2 UvMax{0.0f};
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Draws a bitmap again, its top-left pixel at `target`, rows `pitch` bytes apart.
    using Repaint = std::function<void(std::uint8_t* target, int pitch)>;

    // Copies a `width` x `height` coverage bitmap (one byte a pixel, rows top-down, `pitch` bytes apart).
    // `repaint`, when given, lets a page with pixels on demand draw it later instead.
    Placement Add(int width, int height, const std::uint8_t* coverage, int pitch, Repaint repaint = {});

    // Pages made from now on paint on demand (see above).
    void SetPixelsOnDemand(bool onDemand) { m_PixelsOnDemand = onDemand; }

    // False once a page has gone from the TextureStore (TextureStore::Clear); the glyphs placed are then
    // lost.
    bool Intact() const;
    // Releases every page and starts empty.
    void Reset();
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    // Counts the resets: a placement made under another generation points at pages that have gone.
    std::uint64_t Generation() const { return m_Generation; }

private:
    struct Shelf
    {
        int Y = 0;
        int Height = 0;
        int NextX = 0;
    };
    struct Pending
    {
        int X = 0;
        int Y = 0;
        Repaint Draw;
    };
    // The bitmaps a page with pixels on demand paints when first asked for them.
    struct Deferred
    {
        std::vector<Pending> Bitmaps;
        bool Painted = false;
    };
    struct Page
    {
        TextureId Id = kNoTexture;
        std::shared_ptr<Deferred> Unpainted;
        int Width = 0;
        int Height = 0;
        std::vector<Shelf> Shelves;
        int NextShelfY = 0;
    };
    struct Spot
    {
        Page* Target = nullptr;
        int X = 0;
        int Y = 0;
    };

    Spot FindSpot(int width, int height);
    static bool FitOnShelf(Page& page, int width, int height, Spot& spot);
    Page& NewPage(int width, int height);

    std::vector<Page> m_Pages;
    std::uint64_t m_Generation = 0;
    bool m_PixelsOnDemand = false;
};

} // namespace engine
