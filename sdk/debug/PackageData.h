// PackageData: the SDK packages built into the app and their versions, as a tester build lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/DataAsset.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class PackageData : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "PackageData";

    struct PackageInfo
    {
        std::string Package;      // package id
        std::string DisplayName;  // e.g. "TarvelSDK.Advertising"
        std::string Version;

        // The display name without its SDK prefix, short enough for a panel row.
        std::string DebugName() const;

        static void Reflect(engine::TypeBuilder<PackageInfo>& t);
    };

    std::vector<PackageInfo> Packages;

    static void Reflect(engine::TypeBuilder<PackageData>& t);
};

}  // namespace tarvel
