/*
 * Reads a TrueType file through stb_truetype, scales its metrics to a font size and rasterises
 * glyphs on demand for an atlas texture held elsewhere. Load prepares the font info that the
 * metric and glyph methods read. GetGlyph packs bitmaps into rows from left to right and queues
 * their pixels, and TakeAtlasChanges hands that queue over. The version and generation counters
 * let callers notice new or moved glyphs.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine
{

struct Font::Impl
{
    // stb_truetype keeps a pointer into the file's bytes here, so data_ must live as long as this
    // does.
    stbtt_fontinfo info;
};

namespace
{
// The file's bytes, shared by every font loaded from the same path while one of them lives: the layout
// font and the renderer's own read the same file.
std::shared_ptr<const std::vector<unsigned char>> ReadFontFile(const std::string& path, std::string& error)
{
    // The lock is held through the read, so two threads loading one path read it once. The weak
    // pointers let the bytes go with the last font using them.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<const std::vector<unsigned char>>> loaded;
    const std::lock_guard lock(mutex);
    if (auto shared = loaded[path].lock())
        return shared;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path;
        return nullptr;
    }
    auto data = std::make_shared<std::vector<unsigned char>>();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size > 0)
    {
        data->resize(static_cast<size_t>(size));
        if (!file.read(reinterpret_cast<char*>(data->data()), size))
            data->clear();
    }
    // An empty or failed read is not remembered, so a later Load tries the file again.
    if (!data->empty())
        loaded[path] = data;
    return data;
}
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error)
{
    std::unique_ptr<Font> font(new Font());
    font->data_ = ReadFontFile(path, error);
    if (!font->data_)
        return nullptr;
    font->impl_ = std::make_unique<Impl>();
    const unsigned char* bytes = font->data_->data();
    const int offset = font->data_->empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes, offset))
    {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->impl_->info, &font->ascent_, &font->descent_, &font->lineGap_);
    font->ClearAtlas();
    return font;
}

namespace
{
constexpr int kWhiteBlock = 4;  // pixels at the atlas corner kept opaque white
}

void Font::ClearAtlas()
{
    pending_.clear();  // what they wrote is emptied anyway
    pending_.push_back({0, 0, kWhiteBlock, kWhiteBlock,
                        std::vector<uint8_t>(static_cast<size_t>(kWhiteBlock) * kWhiteBlock, 255)});
    clearPending_ = true;
    glyphs_.clear();
    // The first shelf starts at x = 5, right of the white block, with a texel of space. Its height
    // starts at 4, so the next shelf begins at row 1 + 4 + 1 = 6 or lower, clear of the block.
    shelfX_ = kWhiteBlock + 1;
    shelfY_ = 1;
    shelfHeight_ = kWhiteBlock;
}

Vector2 Font::WhiteUv() const
{
    // The middle of the 4x4 block, texel position (2, 2), so linear filtering there blends only
    // white texels.
    return {kWhiteBlock * 0.5f / kAtlasWidth, kWhiteBlock * 0.5f / kAtlasHeight};
}

Font::~Font() = default;

float Font::Scale(float fontSize) const
{
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, fontSize);
}

float Font::Advance(char32_t codepoint, float fontSize) const
{
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(fontSize);
}

float Font::Ascent(float fontSize) const
{
    return static_cast<float>(ascent_) * Scale(fontSize);
}

float Font::Descent(float fontSize) const
{
    // The font stores descent as a negative number below the baseline; the sign is turned to give
    // a positive distance.
    return static_cast<float>(-descent_) * Scale(fontSize);
}

float Font::LineGap(float fontSize) const
{
    return static_cast<float>(lineGap_) * Scale(fontSize);
}

// The reference survives later insertions into the map, but not a call that empties the atlas.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The clamped size fits in the low 16 bits: 'A' (65) at size 16 gives 65 * 65536 + 16 =
    // 4259856.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;

    Glyph glyph;
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    // Spaces and bitmaps too large for the atlas skip placement, yet are still cached below as
    // invisible glyphs.
    if (w > 0 && h > 0 && w + 2 < kAtlasWidth && h + 2 < kAtlasHeight)
    {
        // With w = 10 and shelfX_ = 2040, 2051 passes the width of 2048, so a new shelf opens;
        // after a shelf at row 1 of height 20 it starts at row 22.
        if (shelfX_ + w + 1 >= kAtlasWidth)
        {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 >= kAtlasHeight)
        {
            // Full: start over. Labels ask again for their glyphs after the version moved.
            Log::Info("Font: glyph atlas full; emptied and refilled");
            // Must run before this glyph's patch is queued, because it drops the pending patches
            // and resets the shelf position.
            ClearAtlas();
            ++generation_;
        }
        AtlasPatch& patch = pending_.emplace_back();
        patch = {shelfX_, shelfY_, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
        stbtt_MakeCodepointBitmap(&impl_->info, patch.pixels.data(), w, h, w, scale, scale,
                                  static_cast<int>(codepoint));
        glyph.visible = true;
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        // stb_truetype measures y downwards, so a descender with y1 = 3 gets a bottom edge at -3.
        glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        // Atlas row 0 holds the bitmap's top row: v grows downwards through the glyph.
        const float across = 1.0f / kAtlasWidth;
        const float down = 1.0f / kAtlasHeight;
        glyph.uv = Rect(shelfX_ * across, shelfY_ * down, w * across, h * down);
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

bool Font::TakeAtlasChanges(bool& clear, std::vector<AtlasPatch>& patches)
{
    clear = clearPending_;
    // Cleared before the swap, or the caller's old patches would land in pending_ and be handed
    // out again.
    patches.clear();
    patches.swap(pending_);
    clearPending_ = false;
    return clear || !patches.empty();
}

}  // namespace engine
