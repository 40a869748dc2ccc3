// SaveUtility: remembers a 32-bit hash of a text in the settings store, to tell later whether it changed.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvel
{

class SaveUtility
{
public:
    static bool HashExists(std::string_view key);
    static int GetHash(std::string_view key);                            // 0 when absent
    static void SaveHash(std::string_view key, std::string_view value);  // no explicit save of the store

    // The stored hash: pairs of UTF-16 code units folded into two djb2-style halves (see the .cpp).
    static std::int32_t ComputeHash(std::string_view text);
};

}  // namespace tarvel
