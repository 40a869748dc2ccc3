// PngFile: writes RGB or RGBA pixel rows to a PNG file (screenshots), a row at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

class PngFile
{
public:
    // Fills `row` (width * channels bytes) with image row `y`, counted from the top; false stops the
    // write as failed.
    using RowSource = std::function<bool(int y, uint8_t* row)>;

    // Rows top first, `channels` bytes per pixel (3 or 4). Creates missing parent folders; false (and
    // logged) when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels);
    // The same, asking for the rows in order: only a couple of rows are held at once, never the image.
    static bool Write(const std::string& path, int width, int height, int channels, const RowSource& rows);
};

}  // namespace engine
