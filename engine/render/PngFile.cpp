#include "engine/render/PngFile.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine
{

bool PngFile::Write(const std::string& path, int width, int height, int channels,
                    const std::vector<uint8_t>& pixels)
{
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() < static_cast<size_t>(width) * height * channels)
    {
        Log::Error("PngFile: no image to write to {0}", path);
        return false;
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path())
    {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
    }
    if (stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) == 0)
    {
        Log::Error("PngFile: cannot write {0}", path);
        return false;
    }
    return true;
}

}  // namespace engine
