/*
 * Checks a font's glyph atlas by the patches it reports for upload, and that fonts loaded from one
 * path can outlive each other. GetGlyph places a glyph on first use, and TakeAtlasChanges then
 * hands over the patches gathered since the last call, with a flag telling whether the atlas was
 * cleared first. Taking them empties the list, so the order of these calls decides what each test
 * sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"

using namespace engine;

namespace
{

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        font = Font::Load(Font::kDefaultPath, error);
        // A skip here also keeps the test body from running, so the tests use the font without a
        // null check.
        if (!font)
            GTEST_SKIP() << error;
    }

    // Where the glyph's bitmap sits in the atlas, in texels.
    static void ExpectPatchIsGlyph(const Font::AtlasPatch& patch, const Font::Glyph& glyph)
    {
        // The half texel rounds to the nearest whole one: a product of 36.9999 gives 37, where the
        // bare cast would give 36.
        EXPECT_EQ(patch.x, static_cast<int>(glyph.uv.x * Font::kAtlasWidth + 0.5f));
        EXPECT_EQ(patch.y, static_cast<int>(glyph.uv.y * Font::kAtlasHeight + 0.5f));
        EXPECT_EQ(patch.width, static_cast<int>(glyph.size.x));
        EXPECT_EQ(patch.height, static_cast<int>(glyph.size.y));
        EXPECT_EQ(patch.pixels.size(), static_cast<size_t>(patch.width) * patch.height);
        EXPECT_TRUE(std::any_of(patch.pixels.begin(), patch.pixels.end(), [](uint8_t v) { return v > 128; }));
    }

    std::unique_ptr<Font> font;
};

TEST_F(FontTest, TheAtlasStartsEmptyWithItsWhiteCornerAndThenGetsEachNewGlyphOnce)
{
    bool clear = false;
    std::vector<Font::AtlasPatch> patches;
    ASSERT_TRUE(font->TakeAtlasChanges(clear, patches));
    EXPECT_TRUE(clear);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].x, 0);
    EXPECT_EQ(patches[0].y, 0);
    const Vector2 white = font->WhiteUv();
    // Strictly greater, so the white point lies inside the patch and not on its far edge.
    EXPECT_GT(patches[0].width, white.x * Font::kAtlasWidth);
    EXPECT_GT(patches[0].height, white.y * Font::kAtlasHeight);
    EXPECT_TRUE(
        std::all_of(patches[0].pixels.begin(), patches[0].pixels.end(), [](uint8_t v) { return v == 255; }));
    EXPECT_FALSE(font->TakeAtlasChanges(clear, patches));

    const Font::Glyph a = font->GetGlyph(U'A', 40);
    const Font::Glyph space = font->GetGlyph(U' ', 40);
    const Font::Glyph b = font->GetGlyph(U'B', 40);
    // Four requests yield two patches: the space has nothing to draw, and the second A adds none.
    font->GetGlyph(U'A', 40);  // already placed
    EXPECT_FALSE(space.visible);
    ASSERT_TRUE(font->TakeAtlasChanges(clear, patches));
    EXPECT_FALSE(clear);
    ASSERT_EQ(patches.size(), 2u);
    ExpectPatchIsGlyph(patches[0], a);
    ExpectPatchIsGlyph(patches[1], b);
    EXPECT_FALSE(font->TakeAtlasChanges(clear, patches));
}

TEST_F(FontTest, AFullAtlasIsClearedAndOnlyTheGlyphsPlacedSinceThenAreSent)
{
    bool clear = false;
    std::vector<Font::AtlasPatch> patches;
    // Takes the initial clear away, so the one seen after the loop can only come from a refill.
    font->TakeAtlasChanges(clear, patches);
    const uint64_t generation = font->AtlasGeneration();
    std::vector<Font::Glyph> sinceRefill;
    for (char32_t c = U'A'; font->AtlasGeneration() == generation || sinceRefill.size() < 3; ++c)
    {
        const uint64_t before = font->AtlasGeneration();
        const Font::Glyph glyph =
            font->GetGlyph(U'A' + (c - U'A') % 26, 200 + static_cast<int>((c - U'A') / 26));
        // Comes before the push, because the glyph that caused the refill already lies in the new
        // atlas and must be kept.
        if (font->AtlasGeneration() != before)
            sinceRefill.clear();
        if (font->AtlasGeneration() != generation && glyph.visible)
            sinceRefill.push_back(glyph);
        ASSERT_LT(c, U'A' + 10000) << "the atlas never filled";
    }
    ASSERT_TRUE(font->TakeAtlasChanges(clear, patches));
    EXPECT_TRUE(clear);
    ASSERT_EQ(patches.size(), sinceRefill.size() + 1);  // the white corner first
    EXPECT_EQ(patches[0].x, 0);
    EXPECT_EQ(patches[0].y, 0);
    for (size_t i = 0; i < sinceRefill.size(); ++i)
        ExpectPatchIsGlyph(patches[i + 1], sinceRefill[i]);
    for (const Font::AtlasPatch& patch : patches)
    {
        EXPECT_LE(patch.x + patch.width, Font::kAtlasWidth);
        EXPECT_LE(patch.y + patch.height, Font::kAtlasHeight);
    }
}

}  // namespace

TEST(FontFileTest, FontsOfOnePathShareTheFileYetEachOutlivesTheOther)
{
    std::string error;
    std::unique_ptr<Font> first = Font::Load(Font::kDefaultPath, error);
    if (!first)
        GTEST_SKIP() << error;
    std::unique_ptr<Font> second = Font::Load(Font::kDefaultPath, error);
    ASSERT_NE(second, nullptr) << error;
    // Measured now, since the first font is gone by the time the second is compared with it.
    const float advance = first->Advance(U'W', 32.0f);
    const Font::Glyph before = first->GetGlyph(U'W', 32);
    first.reset();
    EXPECT_EQ(second->Advance(U'W', 32.0f), advance);
    const Font::Glyph after = second->GetGlyph(U'W', 32);
    EXPECT_EQ(after.size.x, before.size.x);
    EXPECT_EQ(after.size.y, before.size.y);
    second.reset();
    // Loaded anew once none is left.
    EXPECT_NE(Font::Load(Font::kDefaultPath, error), nullptr) << error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}
