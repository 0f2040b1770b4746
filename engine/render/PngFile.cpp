#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstring>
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
    errno = 0;
    if (stbi_write_png(path.c_str(), pixels.Width(), pixels.Height(), 4, pixels.Bytes().data(),
                       pixels.Stride()) == 0) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the PNG writer failed";
        throw std::runtime_error("cannot write " + path.string() + ": " + reason);
    }
}

} // namespace engine
