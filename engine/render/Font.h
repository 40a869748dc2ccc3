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

// CPU only, and it keeps no picture of the atlas: the renderer owns the one copy (the GL texture) and
// takes the glyph bitmaps placed since its last upload. Headless runs install it as the text measurer
// too, so labels break lines the same with and without a window.
class Font : public ITextMeasurer
{
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The atlas, one coverage byte per texel (drawn as white). A whole level's labels fill about a
    // fifth of its rows.
    static constexpr int kAtlasWidth = 2048;  // texels
    static constexpr int kAtlasHeight = 512;  // texels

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
    // A rectangle of the atlas to write: row 0 first, `width` bytes a row.
    struct AtlasPatch
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };
    // A texel of the atlas that is opaque white, so plain quads can share a batch with the glyphs.
    Vector2 WhiteUv() const;
    uint64_t AtlasVersion() const { return version_; }
    // Bumped when a full atlas was emptied: glyphs fetched before that point elsewhere now.
    uint64_t AtlasGeneration() const { return generation_; }
    // What changed in the atlas since the last call, oldest first. `clear`: empty the whole atlas to
    // zero coverage before writing the patches (the first call, and after a full atlas was emptied).
    // False when nothing changed.
    bool TakeAtlasChanges(bool& clear, std::vector<AtlasPatch>& patches);

private:
    Font() = default;
    float Scale(float fontSize) const;
    void ClearAtlas();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const std::vector<unsigned char>> data_;  // the file, shared with fonts of the same path
    std::vector<AtlasPatch> pending_;                         // placed since the last TakeAtlasChanges
    bool clearPending_ = true;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;  // set by ClearAtlas
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

}  // namespace engine
