/*
 * Checks PNG encoding and decoding in memory and on disk. Textures store the bottom row first
 * while PNG stores the top row first, so a round trip alone could hide a missing flip; stb_image
 * therefore reads the encoded bytes as an independent decoder. The remaining tests cover the
 * conversion of float colours to bytes, file replacement and rejected input.
 */
#include "engine/fx/PngCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/LogCapture.h"
#include "tests/support/TestPaths.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine
{
namespace
{

// 3 x 2: the bottom row (y = 0) red, green, blue; the top row half-transparent white, black, grey.
Texture2D Sample()
{
    Texture2D texture(3, 2);
    texture.name = "Sample";
    texture.SetPixels(std::vector<Color>{
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}});
    return texture;
}

TEST(PngCodecTest, RoundTripKeepsEveryPixelWithTheBottomRowLastInTheFile)
{
    const Texture2D texture = Sample();
    const std::vector<uint8_t> png = PngCodec::Encode(texture);
    ASSERT_FALSE(png.empty());
    const auto decoded = PngCodec::Decode(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->Pixels(), texture.Pixels());

    // Read by a plain decoder, the file's first row is the texture's top row.
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four bytes per pixel, so with three pixels a row the second row starts
    // at byte 12.
    stbi_uc* rows =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(rows, nullptr);
    // The alpha of 0.5 becomes 127.5 in bytes and is stored as 128.
    EXPECT_EQ((std::vector<int>{rows[0], rows[1], rows[2], rows[3]}), (std::vector<int>{255, 255, 255, 128}));
    EXPECT_EQ((std::vector<int>{rows[12], rows[13], rows[14]}), (std::vector<int>{255, 0, 0}));
    stbi_image_free(rows);
}

TEST(PngCodecTest, FloatPixelsAreClampedAndRoundedToEightBits)
{
    Texture2D texture(2, 1);
    texture.SetPixels(std::vector<Color>{{-1, 2, 0.5f, 0.25f}, {0.2f, 0.8f, 1, 1}});
    // Out-of-range -1 and 2 become 0 and 255; 0.25 * 255 = 63.75 rounds to 64, and 0.2 gives 51.
    EXPECT_EQ(texture.Pixels()[0], Color32(0, 255, 128, 64));
    EXPECT_EQ(texture.Pixels()[1], Color32(51, 204, 255, 255));
}

TEST(PngCodecTest, WriteFileReplacesAnExistingFileAndRefusesBadBytes)
{
    LogCapture log;
    const std::filesystem::path file = testsupport::MakeTempDir("png") / "maps" / "Base.png";
    // The test does not create the maps folder itself, so writing has to work with that level of
    // the path absent.
    ASSERT_TRUE(PngCodec::WriteFile(file, Texture2D(8, 8)));
    ASSERT_TRUE(PngCodec::WriteFile(file, Sample()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An exact byte match also shows that nothing of the first 8 x 8 image is left behind.
    EXPECT_EQ(bytes, PngCodec::Encode(Sample()));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    // Three bytes cannot hold the eight-byte PNG signature; the result is null plus a log entry,
    // not an exception.
    EXPECT_EQ(PngCodec::Decode({1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains("PngCodec: not a PNG image (3 bytes)"));
}

}  // namespace
}  // namespace engine
