// PngFile: writes RGB or RGBA pixel rows to a PNG file (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class PngFile
{
public:
    // Rows top first, `channels` bytes per pixel (3 or 4). Creates missing parent folders; false (and
    // logged) when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels);
};

}  // namespace engine
