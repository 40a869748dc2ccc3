// AnalyticsEventsOverrideSettings: the optional build asset that overrides vendors' milestone levels.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideData.h"

namespace tarvel
{

class AnalyticsEventsOverrideSettings : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "AnalyticsEventsOverrideSettings";

    AnalyticsOverridableModule ModulesToOverride = AnalyticsOverridableModule::None;
    std::vector<AnalyticsEventsOverrideData> OverrideData;

    // The asset from the resources, or nullptr when the build ships none (looked up once).
    static std::shared_ptr<const AnalyticsEventsOverrideSettings> Instance();
    // Tests: use this asset (nullptr: none) instead of the resources.
    static void SetInstance(std::shared_ptr<const AnalyticsEventsOverrideSettings> settings);
    static void Reset();

    // The first entry for exactly this module, or nullptr.
    const AnalyticsEventsOverrideData* GetOverrideSettings(AnalyticsOverridableModule module) const;
    // False for None; else every bit of module is in ModulesToOverride.
    bool IsModuleOverridden(AnalyticsOverridableModule module) const;
    // The override set of module's game levels, when the asset exists, overrides the module and holds an
    // entry for it; nullptr otherwise (the every-N rule applies).
    static std::unique_ptr<std::set<int>> GameOverrideFor(AnalyticsOverridableModule module);

    static void Reflect(engine::TypeBuilder<AnalyticsEventsOverrideSettings>& t);
};

}  // namespace tarvel
