/*
 * Describes the package list to the engine's reflection and shortens package names for display.
 */
#include "sdk/debug/PackageData.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

std::string PackageData::PackageInfo::DebugName() const
{
    static constexpr std::string_view prefix = "TarvelSDK.";
    std::string name = DisplayName;
    // Removes the prefix wherever it occurs, not just at the start, searching on from the place of
    // the last cut. "TarvelSDK.Advertising" becomes "Advertising"; a name without the prefix is
    // unchanged.
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
        name.erase(at, prefix.size());
    return name;
}

void PackageData::PackageInfo::Reflect(engine::TypeBuilder<PackageInfo>& t)
{
    t.Name("tarvel::PackageData::PackageInfo");
    t.Field("Package", &PackageInfo::Package);
    t.Field("DisplayName", &PackageInfo::DisplayName);
    t.Field("Version", &PackageInfo::Version);
}

void PackageData::Reflect(engine::TypeBuilder<PackageData>& t)
{
    t.Name("tarvel::PackageData").Base<engine::DataAsset>();
    t.Field("Packages", &PackageData::Packages);
}

}  // namespace tarvel
