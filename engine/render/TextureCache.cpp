/*
 * Creates GL textures from pixels and keeps them until the cache is destroyed, with one map keyed
 * by file path and one by texture object. The constructor makes the built-in textures first,
 * because a file that fails to load is stored as a copy of the white entry. Returned references
 * stay valid while the maps grow, as unordered_map does not move its elements, but a run-time
 * entry's contents change when its texture is uploaded again.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/fx/Texture2D.h"
#include "engine/scene/AssetStore.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine
{

namespace
{
constexpr int kSpotSize = 64;
}

TextureCache::TextureCache()
{
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false);

    // Every byte starts at 255 and only alpha is written below, so the colour stays white out to
    // the rim and linear filtering blends in no dark fringe.
    std::vector<uint8_t> spot(static_cast<size_t>(kSpotSize) * kSpotSize * 4, 255);
    for (int y = 0; y < kSpotSize; ++y)
        for (int x = 0; x < kSpotSize; ++x)
        {
            // Pixel centres map to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, which keeps
            // the spot symmetric.
            const float dx = (x + 0.5f) / kSpotSize * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kSpotSize * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha stays full up to d = 2/3 and reaches zero at d = 1; d = 0.8 gives 0.6, stored
            // as 153. Corners lie beyond 1 and clamp to zero.
            const float alpha = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);  // solid core, soft rim
            spot[(static_cast<size_t>(y) * kSpotSize + x) * 4 + 3] =
                static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        }
    spot_ = Upload(kSpotSize, kSpotSize, spot.data(), true);
}

TextureCache::~TextureCache()
{
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &spot_.id);
    // Files that failed to load share the white texture's id, which is already deleted above.
    for (auto& [path, entry] : files_)
        if (entry.id != white_.id)
            glDeleteTextures(1, &entry.id);
    for (auto& [texture, runtime] : runtime_)
        glDeleteTextures(1, &runtime.entry.id);
}

// GL copies the pixels during the call, so the caller may free them afterwards. The new texture is
// left bound to the active unit.
TextureCache::Entry TextureCache::Upload(int width, int height, const uint8_t* rgba, bool smooth)
{
    Entry entry;
    entry.width = width;
    entry.height = height;
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's default minifying
    // filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry;
}

const TextureCache::Entry& TextureCache::FromFile(const std::string& contentPath)
{
    if (auto it = files_.find(contentPath); it != files_.end())
        return it->second;
    const std::string full = (AssetStore::ContentRoot() / contentPath).string();
    int width = 0;
    int height = 0;
    int channels = 0;
    // Makes the first row in memory the image's bottom row. The setting is global to stb_image, so
    // it is set before each load.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 forces RGBA whatever the file holds, which is the layout Upload expects.
    stbi_uc* pixels = stbi_load(full.c_str(), &width, &height, &channels, 4);
    if (!pixels)
    {
        Log::Warning("TextureCache: cannot load {0} ({1}); drawn white", full, stbi_failure_reason());
        return files_.emplace(contentPath, white_).first->second;
    }
    Entry entry = Upload(width, height, pixels, true);
    stbi_image_free(pixels);
    return files_.emplace(contentPath, entry).first->second;
}

const TextureCache::Entry& TextureCache::FromTexture(const Texture2D& texture)
{
    // The first request creates an empty slot, whose id of 0 means there is no old texture to
    // delete.
    Runtime& runtime = runtime_[&texture];
    if (runtime.version == texture.Version())
        return runtime.entry;
    if (runtime.entry.id != 0)
        glDeleteTextures(1, &runtime.entry.id);
    runtime.entry = Upload(texture.Width(), texture.Height(),
                           reinterpret_cast<const uint8_t*>(texture.Pixels().data()), true);
    runtime.version = texture.Version();
    return runtime.entry;
}

}  // namespace engine
