#pragma once

#include "engine/render/PixelBuffer.h"

#include <filesystem>

namespace engine {

// Writes a picture as a PNG file (RGBA, rows top-down as PixelBuffer keeps them). Throws std::runtime_error
// naming the file when the picture is empty or the file cannot be written.
void WritePng(const std::filesystem::path& path, const PixelBuffer& pixels);

// Reads a PNG (any channel count) as RGBA. Throws std::runtime_error naming the file and the reason when it
// cannot be read or decoded.
PixelBuffer ReadPng(const std::filesystem::path& path);

} // namespace engine
