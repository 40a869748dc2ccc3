#include "sdk/core/utils/SaveUtility.h"

#include <string>

#include "engine/base/SettingsStore.h"
#include "engine/base/Utf16.h"

namespace tarvel
{

bool SaveUtility::HashExists(std::string_view key)
{
    return engine::SettingsStore::Current().HasKey(key);
}

int SaveUtility::GetHash(std::string_view key)
{
    return engine::SettingsStore::Current().GetInt(key, 0);
}

void SaveUtility::SaveHash(std::string_view key, std::string_view value)
{
    engine::SettingsStore::Current().SetInt(key, ComputeHash(value));
}

// Stored hashes from earlier runs must keep matching, so the fold is fixed: units in pairs, the first of
// each pair into h1 and the second into h2, both times 33 xor unit; a zero unit ends the text.
std::int32_t SaveUtility::ComputeHash(std::string_view text)
{
    const std::u16string units = engine::Utf16::FromUtf8(text);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < units.size(); i += 2)
    {
        const std::uint32_t first = units[i];
        if (first == 0)
            break;
        h1 = (h1 * 33u) ^ first;
        if (i + 1 >= units.size() || units[i + 1] == 0)
            break;
        h2 = (h2 * 33u) ^ static_cast<std::uint32_t>(units[i + 1]);
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace tarvel
