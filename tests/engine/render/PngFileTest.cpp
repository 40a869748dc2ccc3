/*
 * Writes small generated images through PngFile::Write, reads the files back as bytes and lets
 * PngCodec::Decode turn them into a texture that is compared pixel by pixel. Encoder and decoder
 * are checked against each other, so no stored reference image is needed. A second test hands
 * Write bad sizes, a row source that gives up and a path taken by a folder, and expects false from
 * each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/fx/PngCodec.h"
#include "engine/render/PngFile.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace
{

// A file that cannot be opened gives an empty vector here, so that failure only shows up at the
// decode check.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Smooth ramps, flat runs and noise, so every row filter gets picked somewhere.
std::vector<uint8_t> TestImage(int width, int height, int channels)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
            {
                // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run. The
                // top byte is used below because the low bits of such a generator repeat quickly.
                noise = noise * 1103515245u + 12345u;
                const size_t i = (static_cast<size_t>(y) * width + x) * channels + c;
                // The ramp wraps at a byte: channel 0 at x = 37 is 259, stored as 3.
                if (y % 3 == 0)
                    pixels[i] = static_cast<uint8_t>(x * 7 + c * 40);
                else if (y % 3 == 1)
                    pixels[i] = static_cast<uint8_t>(200 - c);
                else
                    pixels[i] = static_cast<uint8_t>(noise >> 24);
            }
    return pixels;
}

}  // namespace

TEST(PngFileTest, WrittenRowsDecodeToTheSamePixels)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("png-file");
    struct Case
    {
        int width, height, channels;
    };
    for (const Case& c : {Case{1, 1, 3}, Case{37, 23, 3}, Case{64, 40, 4}, Case{300, 5, 4}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x " +
                     std::to_string(c.channels));
        const std::vector<uint8_t> pixels = TestImage(c.width, c.height, c.channels);
        // The test does not make the nested folder, so Write has to. Later cases write over the
        // same file.
        const std::filesystem::path path = dir / "nested" / "image.png";
        ASSERT_TRUE(PngFile::Write(path.string(), c.width, c.height, c.channels, pixels));
        const auto texture = PngCodec::Decode(ReadBytes(path));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), c.width);
        ASSERT_EQ(texture->Height(), c.height);
        // The texture keeps the bottom row first; the file's top row is row 0 of the pixels.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const Color32 got =
                    texture
                        ->Pixels()[static_cast<size_t>(c.height - 1 - y) * c.width + static_cast<size_t>(x)];
                const uint8_t* want = &pixels[(static_cast<size_t>(y) * c.width + x) * c.channels];
                // Three-channel files carry no alpha and must decode as opaque.
                const uint8_t alpha = c.channels == 4 ? want[3] : 255;
                wrong += got.r != want[0] || got.g != want[1] || got.b != want[2] || got.a != alpha;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngFileTest, BadImagesAndFailedSourcesWriteNothing)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("png-file-bad");
    const std::string path = (dir / "out.png").string();
    EXPECT_FALSE(PngFile::Write(path, 0, 4, 3, std::vector<uint8_t>{}));
    // 32 bytes is the right size for 4 x 4 x 2, so it is the channel count that gets refused.
    EXPECT_FALSE(PngFile::Write(path, 4, 4, 2, std::vector<uint8_t>(32)));
    EXPECT_FALSE(PngFile::Write(path, 4, 4, 3, std::vector<uint8_t>(47)));  // one byte short
    EXPECT_FALSE(std::filesystem::exists(path));

    // A source that fails half way leaves no truncated file behind.
    const std::vector<uint8_t> row(12, 9);
    // Rows 0 to 4 are delivered and row 5 of 8 is refused, so Write has already taken data when it
    // must give up.
    EXPECT_FALSE(PngFile::Write(path, 4, 8, 3,
                                [&](int y, uint8_t* out)
                                {
                                    std::copy(row.begin(), row.end(), out);
                                    return y < 5;
                                }));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder where the file should go.
    std::filesystem::create_directories(dir / "taken.png");
    EXPECT_FALSE(PngFile::Write((dir / "taken.png").string(), 2, 2, 3, std::vector<uint8_t>(12)));
}
