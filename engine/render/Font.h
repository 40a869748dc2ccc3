// Font: a TrueType font for labels: metrics for text layout and glyph bitmaps packed into an atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ITextMeasurer.h"

namespace engine
{

// CPU only: the renderer uploads the atlas when its version moves. Headless runs install it as the
// text measurer too, so labels break lines the same with and without a window; a font that only
// measures never makes its atlas.
class Font : public ITextMeasurer
{
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kAtlasSize = 2048;  // pixels per side, one coverage byte each (drawn as white)

    struct Glyph
    {
        bool visible = false;  // false for spaces and characters without a drawing
        Vector2 offset;        // bottom-left of the bitmap from the pen on the baseline (pixels, y up)
        Vector2 size;          // bitmap size (pixels)
        Rect uv;               // in the atlas, 0..1, (0, 0) at its first row
    };

    // nullptr, with the reason in `error`, when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font() override;

    float Advance(char32_t codepoint, float fontSize) const override;
    float Ascent(float fontSize) const override;
    float Descent(float fontSize) const override;
    float LineGap(float fontSize) const override;

    // The glyph at a whole pixel size (1..256), rasterised on first use. When the atlas is full it is
    // emptied and refilled, which moves every glyph: call Glyph again after the version changes.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Row 0 first, kAtlasSize bytes a row; made on first use.
    const std::vector<uint8_t>& AtlasPixels();
    // A texel of the atlas that is opaque white, so plain quads can share a batch with the glyphs.
    Vector2 WhiteUv() const;
    uint64_t AtlasVersion() const { return version_; }
    // Bumped when a full atlas was emptied: glyphs fetched before that point elsewhere now.
    uint64_t AtlasGeneration() const { return generation_; }
    // The atlas rows changed since the last call (for a partial upload); false when none did.
    bool TakeDirtyRows(int& first, int& count);

private:
    Font() = default;
    float Scale(float fontSize) const;
    void ClearAtlas();
    void EnsureAtlas();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<unsigned char> data_;
    std::vector<uint8_t> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    int dirtyFirst_ = 0;  // rows [dirtyFirst_, dirtyEnd_) changed
    int dirtyEnd_ = kAtlasSize;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

}  // namespace engine
