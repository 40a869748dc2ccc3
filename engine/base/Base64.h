// Base64 text of bytes (standard alphabet, "=" padding).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Base64
{
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // White space is ignored; nullopt for a foreign character, a wrong length or misplaced padding.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace engine
