// Texture2D: an image made or changed at run time (RGBA bytes), such as a terrain's base map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine
{

class Texture2D
{
public:
    Texture2D(int width, int height);  // transparent black; sizes below 1 become 1

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row 0 is the bottom row. Reads outside are clamped to the edge; writes outside are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& Pixels() const { return pixels_; }
    void SetPixels(std::vector<Color32> pixels);       // must hold width x height values, else ignored
    void SetPixels(const std::vector<Color>& colors);  // the same from float colours, clamped and rounded

    // Makes written pixels visible to the renderer.
    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
