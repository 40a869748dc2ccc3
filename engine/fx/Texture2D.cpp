/*
 * Stores pixels row by row in an array whose length is fixed at construction, with bounds handled
 * on each access.
 */
#include "engine/fx/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine
{

// The array is sized from the clamped members, which are declared before it: (0, 5) gives 1 x 5.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_)
{
}

Color Texture2D::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // In a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    pixels_[static_cast<size_t>(y) * width_ + x] = Color32(color);
}

void Texture2D::SetPixels(std::vector<Color32> pixels)
{
    if (pixels.size() != pixels_.size())
    {
        Log::Error("Texture2D: {0} pixels given for a {1} x {2} texture; ignored", pixels.size(), width_,
                   height_);
        return;
    }
    pixels_ = std::move(pixels);
}

void Texture2D::SetPixels(const std::vector<Color>& colors)
{
    SetPixels(std::vector<Color32>(colors.begin(), colors.end()));
}

}  // namespace engine
