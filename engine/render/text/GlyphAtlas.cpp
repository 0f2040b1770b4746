#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::Placement GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage, int pitch,
                                      Repaint repaint)
{
    const Spot spot = FindSpot(width + 2 * kPadding, height + 2 * kPadding);
    Page& page = *spot.Target;
    const int left = spot.X + kPadding;
    const int top = spot.Y + kPadding;
    if (page.Unpainted && !page.Unpainted->Painted && repaint) {
        if (!TextureStore::Exists(page.Id)) {
            return {};
        }
        page.Unpainted->Bitmaps.push_back(Pending{left, top, std::move(repaint)});
    } else {
        PixelBuffer* pixels = TextureStore::EditPixels(page.Id);
        if (pixels == nullptr) {
            return {};
        }
        auto& bytes = pixels->Bytes();
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
            std::uint8_t* target = bytes.data() + static_cast<std::size_t>(top + row) * page.Width + left;
            std::copy(source, source + width, target);
        }
    }
    const glm::vec2 size(static_cast<float>(page.Width), static_cast<float>(page.Height));
    Placement placement;
    placement.Page = page.Id;
    // Page rows run top-down; v runs up from the page's bottom edge.
    placement.UvMin = glm::vec2(left, page.Height - (top + height)) / size;
    placement.UvMax = glm::vec2(left + width, page.Height - top) / size;
    return placement;
}

bool GlyphAtlas::Intact() const
{
    return std::all_of(m_Pages.begin(), m_Pages.end(),
                       [](const Page& page) { return TextureStore::Exists(page.Id); });
}

void GlyphAtlas::Reset()
{
    for (const Page& page : m_Pages) {
        TextureStore::Release(page.Id);
    }
    m_Pages.clear();
    ++m_Generation;
}

GlyphAtlas::Spot GlyphAtlas::FindSpot(int width, int height)
{
    Spot spot;
    if (width > kPageSize || height > kPageSize) {
        spot.Target = &NewPage(width, height);
        spot.Target->NextShelfY = height;
        return spot;
    }
    for (Page& page : m_Pages) {
        if (FitOnShelf(page, width, height, spot)) {
            return spot;
        }
    }
    Page& page = NewPage(kPageSize, kPageSize);
    FitOnShelf(page, width, height, spot);
    return spot;
}

bool GlyphAtlas::FitOnShelf(Page& page, int width, int height, Spot& spot)
{
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.Shelves) {
        const bool fits =
            shelf.Height >= height && shelf.Height * 2 <= height * 3 && shelf.NextX + width <= page.Width;
        if (fits && (best == nullptr || shelf.Height < best->Height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (page.NextShelfY + height > page.Height || width > page.Width) {
            return false;
        }
        best = &page.Shelves.emplace_back(Shelf{page.NextShelfY, height, 0});
        page.NextShelfY += height;
    }
    spot = Spot{&page, best->NextX, best->Y};
    best->NextX += width;
    return true;
}

GlyphAtlas::Page& GlyphAtlas::NewPage(int width, int height)
{
    Page page;
    page.Width = width;
    page.Height = height;
    // Coverage only (white everywhere), so filtering at a glyph's edge blends towards white and never
    // darkens it, at a byte a pixel.
    if (m_PixelsOnDemand) {
        page.Unpainted = std::make_shared<Deferred>();
        page.Id = TextureStore::CreateOnDemand(width, height, [unpainted = page.Unpainted, width, height] {
            // From now on bitmaps go straight into the pixels, which then stay.
            unpainted->Painted = true;
            PixelBuffer pixels = PixelBuffer::Alpha(width, height);
            for (const Pending& bitmap : unpainted->Bitmaps) {
                bitmap.Draw(pixels.Bytes().data() + static_cast<std::size_t>(bitmap.Y) * width + bitmap.X,
                            width);
            }
            return pixels;
        });
    } else {
        page.Id = TextureStore::Create(PixelBuffer::Alpha(width, height));
    }
    return m_Pages.emplace_back(std::move(page));
}

} // namespace engine
