#include "engine/render/PngFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stdexcept>
#include <string>

namespace engine {

void WritePng(const std::filesystem::path& path, const PixelBuffer& pixels)
{
    if (pixels.Empty()) {
        throw std::runtime_error("cannot write " + path.string() +
                                 ": there is no picture (no frame was drawn)");
    }
    if (pixels.Format() != PixelFormat::Rgba8) {
        // Coverage masks are written as the white pixels they stand for.
        PixelBuffer rgba(pixels.Width(), pixels.Height(), Color::White());
        for (std::size_t i = 0; i < pixels.Bytes().size(); ++i) {
            rgba.Bytes()[i * 4 + 3] = pixels.Bytes()[i];
        }
        WritePng(path, rgba);
        return;
    }
    errno = 0;
    if (stbi_write_png(path.c_str(), pixels.Width(), pixels.Height(), 4, pixels.Bytes().data(),
                       pixels.Stride()) == 0) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the PNG writer failed";
        throw std::runtime_error("cannot write " + path.string() + ": " + reason);
    }
}

PixelBuffer ReadPng(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!read) {
        throw std::runtime_error("cannot read " + path.string() + ": " + stbi_failure_reason());
    }
    PixelBuffer pixels(width, height);
    std::copy(read, read + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
              pixels.Bytes().begin());
    stbi_image_free(read);
    return pixels;
}

} // namespace engine
