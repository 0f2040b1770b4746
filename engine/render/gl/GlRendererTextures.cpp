#include "engine/render/gl/GlRendererTextures.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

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

// The picture's rows bottom-up with premultiplied colours, as the renderer's textures hold them.
void ToGlLayout(const PixelBuffer& pixels, std::vector<std::uint8_t>& out)
{
    const auto stride = static_cast<std::size_t>(pixels.Stride());
    const auto height = static_cast<std::size_t>(pixels.Height());
    out.resize(stride * height);
    const std::uint8_t* source = pixels.Bytes().data();
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* from = source + (height - 1 - row) * stride;
        std::uint8_t* to = out.data() + row * stride;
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
    if (id == kNoTexture) {
        return m_White;
    }
    const PixelBuffer* pixels = TextureStore::Pixels(id);
    if (pixels == nullptr || pixels->Empty()) {
        return m_White;
    }
    Entry& entry = m_Entries[id];
    if (entry.Texture == 0 || entry.Version != TextureStore::Version(id)) {
        Upload(id, entry);
    }
    return entry.Texture;
}

void GlRendererTextures::Upload(TextureId id, Entry& entry)
{
    const PixelBuffer& pixels = *TextureStore::Pixels(id);
    if (entry.Texture == 0) {
        entry.Texture = NewTexture(TextureStore::Filter(id));
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.Texture);
    }
    ToGlLayout(pixels, m_Scratch);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (entry.Width == pixels.Width() && entry.Height == pixels.Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.Width(), pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        m_Scratch.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, m_Scratch.data());
    }
    entry.Width = pixels.Width();
    entry.Height = pixels.Height();
    entry.Version = TextureStore::Version(id);
    ++m_Uploads;
    GlCheckErrors("uploading a texture");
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
