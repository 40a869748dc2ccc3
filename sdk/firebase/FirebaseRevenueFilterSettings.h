// FirebaseRevenueFilterSettings: the optional build asset naming ad networks whose impressions are not
// reported as ad revenue to Firebase (the networks report it themselves).
#pragma once

#include <memory>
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

class FirebaseRevenueFilterSettings : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "FirebaseRevenueFilterSettings";
    static const std::vector<std::string>& DefaultNetworksToFilter();  // "AdMob", "Google Ad Manager"

    bool RevenueFilterEnabledAndroid = true;
    bool RevenueFilterEnabledIos = true;
    std::vector<std::string> NetworksToFilter = DefaultNetworksToFilter();

    bool RevenueFilterEnabled() const { return RevenueFilterEnabledAndroid; }  // this build's platform

    // The asset from the resources, or nullptr when the build ships none (looked up once).
    static std::shared_ptr<const FirebaseRevenueFilterSettings> Instance();
    // Tests: use this asset (nullptr: none) instead of the resources.
    static void SetInstance(std::shared_ptr<const FirebaseRevenueFilterSettings> settings);
    static void Reset();
    static void Reflect(engine::TypeBuilder<FirebaseRevenueFilterSettings>& t);
};

}  // namespace tarvel
