/*
 * Selects remote data classes by name: the text resource is cut into lines, each line is looked up
 * in the compile-time list, and the matches are copied out. A missing resource gives an empty
 * list.
 */
#include "sdk/remoteconfig/RemoteDataTypes.h"

#include <algorithm>
#include <optional>

#include "engine/scene/Resources.h"
#include "sdk/remoteconfig/AssemblyHelper.h"

namespace tarvel
{

namespace
{

const RemoteDataTypes::Type* Lookup(std::string_view name)
{
    for (const RemoteDataTypes::Type& type : AssemblyHelper::GetRemoteDataTypes())
    {
        const std::string_view full = type.fullName;
        const size_t colon = full.rfind(':');
        // rfind lands on the second colon of "::": in "tarvel::FilterData" that is index 7, so the
        // short name starts at 8.
        if (name == full || (colon != std::string_view::npos && name == full.substr(colon + 1)))
            return &type;
    }
    return nullptr;
}

}  // namespace

std::vector<RemoteDataTypes::Type> RemoteDataTypes::GetTypes()
{
    const std::optional<std::string> text = engine::Resources::LoadText(AssetName);
    return text ? GetTypesFromText(*text) : std::vector<Type>{};
}

std::vector<RemoteDataTypes::Type> RemoteDataTypes::GetTypesFromText(std::string_view text)
{
    std::vector<Type> types;
    size_t start = 0;
    // "A\r\nB" gives "A", an empty piece between CR and LF, then "B"; start is then 5, past the
    // size of 4, and the loop ends. Spaces are not trimmed, so they would spoil a match.
    while (start <= text.size())
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty())
        {
            const Type* type = Lookup(piece);
            // Compared by full name, so "FilterData" and "tarvel::FilterData" count as the same
            // class.
            const bool listed =
                type && std::any_of(types.begin(), types.end(),
                                    [&](const Type& t) { return t.fullName == type->fullName; });
            if (type && !listed)
                types.push_back(*type);
        }
        start = end + 1;
    }
    return types;
}

}  // namespace tarvel
