#include "engine/render/gl/GlRendererTextures.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

namespace {

// Rows converted and uploaded at a time are at most this many bytes.
constexpr std::size_t kBandBytes = 256 * 1024;

GLuint NewTexture(TextureFilter filter)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Gives the bound texture storage for the picture's size and format (one level: the filters never use
// mip levels).
void Allocate(const PixelBuffer& pixels)
{
    if (pixels.Format() == PixelFormat::Alpha8) {
        // White with the stored coverage as alpha, premultiplied: every channel reads the coverage.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pixels.Width(), pixels.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
        return;
    }
    const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
}

// Rows [first, first + count) of the GL layout (bottom-up, premultiplied) into `out`.
void ToGlLayout(const PixelBuffer& pixels, std::size_t first, std::size_t count,
                std::vector<std::uint8_t>& out)
{
    const auto stride = static_cast<std::size_t>(pixels.Stride());
    const auto height = static_cast<std::size_t>(pixels.Height());
    out.resize(stride * count);
    const std::uint8_t* source = pixels.Bytes().data();
    for (std::size_t row = 0; row < count; ++row) {
        const std::uint8_t* from = source + (height - 1 - (first + row)) * stride;
        std::uint8_t* to = out.data() + row * stride;
        if (pixels.Format() == PixelFormat::Alpha8) {
            std::copy(from, from + stride, to);
            continue;
        }
        for (std::size_t i = 0; i < stride; i += 4) {
            const unsigned alpha = from[i + 3];
            to[i] = static_cast<std::uint8_t>((from[i] * alpha + 127) / 255);
            to[i + 1] = static_cast<std::uint8_t>((from[i + 1] * alpha + 127) / 255);
            to[i + 2] = static_cast<std::uint8_t>((from[i + 2] * alpha + 127) / 255);
            to[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

} // namespace

GlRendererTextures::GlRendererTextures()
{
    m_White = NewTexture(TextureFilter::Nearest);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    GlCheckErrors("creating the white texture");
}

GlRendererTextures::~GlRendererTextures()
{
    for (auto& [id, entry] : m_Entries) {
        glDeleteTextures(1, &entry.Texture);
    }
    glDeleteTextures(1, &m_White);
}

GlName GlRendererTextures::Find(TextureId id)
{
    // The store's size and version tell whether to upload, so a picture whose CPU copy was dropped is not
    // painted again to be drawn.
    if (id == kNoTexture || !TextureStore::Exists(id) || TextureStore::IsRenderTarget(id) ||
        TextureStore::Width(id) <= 0 || TextureStore::Height(id) <= 0) {
        return m_White;
    }
    Entry& entry = m_Entries[id];
    if (entry.Texture == 0 || entry.Version != TextureStore::Version(id)) {
        if (!Upload(id, entry)) {
            return m_White;
        }
    }
    return entry.Texture;
}

bool GlRendererTextures::Upload(TextureId id, Entry& entry)
{
    const PixelBuffer* pixels = TextureStore::Pixels(id);
    if (pixels == nullptr || pixels->Empty()) {
        return false;
    }
    if (entry.Texture == 0) {
        entry.Texture = NewTexture(TextureStore::Filter(id));
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.Texture);
    }
    if (entry.Width != pixels->Width() || entry.Height != pixels->Height() ||
        entry.Format != pixels->Format()) {
        Allocate(*pixels);
    }
    const bool alpha = pixels->Format() == PixelFormat::Alpha8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, alpha ? 1 : 4);
    const auto height = static_cast<std::size_t>(pixels->Height());
    const std::size_t band =
        std::max<std::size_t>(1, kBandBytes / static_cast<std::size_t>(pixels->Stride()));
    for (std::size_t first = 0; first < height; first += band) {
        const std::size_t count = std::min(band, height - first);
        ToGlLayout(*pixels, first, count, m_Band);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(first), pixels->Width(),
                        static_cast<GLsizei>(count), alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        m_Band.data());
    }
    entry.Width = pixels->Width();
    entry.Height = pixels->Height();
    entry.Format = pixels->Format();
    entry.Version = TextureStore::Version(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ++m_Uploads;
    GlCheckErrors("uploading a texture");
    TextureStore::DropPixels(id);
    return true;
}

void GlRendererTextures::Sweep()
{
    std::erase_if(m_Entries, [](auto& item) {
        if (TextureStore::Exists(item.first) && !TextureStore::IsRenderTarget(item.first)) {
            return false;
        }
        glDeleteTextures(1, &item.second.Texture);
        return true;
    });
}

} // namespace engine
