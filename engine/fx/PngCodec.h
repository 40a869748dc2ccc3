// PngCodec: PNG bytes to and from textures, and a PNG file written in place of an existing one.
//
// Textures keep row 0 at the bottom, PNG stores the top row first: both directions flip the rows, so a
// texture's pixel (0, 0) is the PNG's bottom-left pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/fx/Texture2D.h"

namespace engine
{

class PngCodec
{
public:
    // RGBA, 8 bits per channel.
    static std::vector<uint8_t> Encode(const Texture2D& texture);
    // nullptr (logged) for bytes that are not an image.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes);
    // Writes a sibling file first and renames it over `path`, so a failed write leaves the old file whole.
    // Missing parent folders are made. False (logged) when the file cannot be written.
    static bool WriteFile(const std::filesystem::path& path, const Texture2D& texture);
};

}  // namespace engine
