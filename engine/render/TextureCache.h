// TextureCache: the GL textures for sprite and material image files, run-time textures and built-ins.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlFunctions.h"

namespace engine
{

class Texture2D;

// Row 0 of every texture is the image's bottom row, so sprite coordinates (origin bottom-left) are
// texture coordinates as they are. Needs a current GL context for its whole life.
class TextureCache
{
public:
    struct Entry
    {
        GLuint id = 0;
        int width = 1;
        int height = 1;
    };

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry& White() const { return white_; }
    // A soft round spot: how particles look without a texture of their own.
    const Entry& ParticleSpot() const { return spot_; }
    // A PNG relative to the content root, loaded once. A missing or broken file is logged once and
    // draws white.
    const Entry& FromFile(const std::string& contentPath);
    // Re-uploaded when the texture's version moves.
    const Entry& FromTexture(const Texture2D& texture);

private:
    static Entry Upload(int width, int height, const uint8_t* rgba, bool smooth);
    struct Runtime
    {
        Entry entry;
        uint64_t version = 0;
    };
    Entry white_;
    Entry spot_;
    std::unordered_map<std::string, Entry> files_;
    std::unordered_map<const Texture2D*, Runtime> runtime_;
};

}  // namespace engine
