/*
 * Turns a texture into PNG bytes and back through the stb libraries, with four bytes (R, G, B, A)
 * per pixel both ways. Encode and Decode each flip the order of the rows, so a change to one needs
 * the same change in the other. WriteFile builds on Encode and puts the file in place by a rename.
 * Failures in stb or the file system are logged and come back as an empty vector, a null pointer
 * or false.
 */
#include "engine/fx/PngCodec.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

// The renderer links its own copy of these: ours stay private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine
{

namespace
{
// The callback stb writes through: context is the output vector, and each call appends its chunk,
// so the result does not depend on how many chunks there are.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> PngCodec::Encode(const Texture2D& texture)
{
    const int width = texture.Width();
    const int height = texture.Height();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    const std::vector<Color32>& pixels = texture.Pixels();
    for (int y = 0; y < height; ++y)
    {
        // PNG rows run from top to bottom, while the texture's row 0 is the bottom one: with a
        // height of 4, y = 0 lands in row 3.
        uint8_t* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x)
        {
            const Color32& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)];
            row[4 * x] = p.r;
            row[4 * x + 1] = p.g;
            row[4 * x + 2] = p.b;
            row[4 * x + 3] = p.a;
        }
    }
    std::vector<uint8_t> png;
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rows.data(),
                               static_cast<int>(rowBytes)) == 0)
    {
        Log::Error("PngCodec: cannot encode \"{0}\"", texture.name);
        return {};
    }
    return png;
}

std::shared_ptr<Texture2D> PngCodec::Decode(const std::vector<uint8_t>& bytes)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the loop below can rely on four bytes
    // per pixel; channels only receives the file's own count.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr)
    {
        Log::Error("PngCodec: not a PNG image ({0} bytes)", bytes.size());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        const stbi_uc* row =
            data + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] =
                Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
    // The pixels have been copied by now, and this buffer belongs to stb, so it is released with
    // stb's own function.
    stbi_image_free(data);
    texture->SetPixels(std::move(pixels));
    return texture;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const Texture2D& texture)
{
    const std::vector<uint8_t> png = Encode(texture);
    // Encode has already logged the reason.
    if (png.empty())
        return false;
    std::error_code error;
    // The error is not looked at here: without the folder, opening the file below fails and is
    // reported there.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    // The temporary file lies beside the target, so the rename stays within one folder, and the
    // old file is untouched until then.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The stream lives in its own block, so it is flushed and closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out)
        {
            Log::Error("PngCodec: cannot write {0}", temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        // Logged before the clean-up, because remove overwrites error.
        Log::Error("PngCodec: cannot replace {0}: {1}", path.string(), error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
