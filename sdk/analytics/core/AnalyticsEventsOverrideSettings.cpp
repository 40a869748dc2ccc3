/*
 * Loads the override asset on demand, keeps it in one process-wide slot, and answers which
 * milestone levels replace a module's usual rule. Lookups go through Instance, which searches the
 * resources once and remembers a miss as well as a hit. GameOverrideFor combines the steps: fetch
 * the asset, test the module's flag, find its entry, copy the levels into a set.
 */
#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"

namespace tarvel
{

namespace
{
struct Slot
{
    // Separates "not looked up yet" from "looked up, none found", which a null settings pointer
    // alone cannot do.
    bool loaded = false;
    std::shared_ptr<const AnalyticsEventsOverrideSettings> settings;
};

Slot& State()
{
    static Slot slot;
    return slot;
}
}  // namespace

void AnalyticsEventsOverrideData::Reflect(engine::TypeBuilder<AnalyticsEventsOverrideData>& t)
{
    // Registered names are plain strings, independent of the C++ identifiers: renaming a member
    // leaves its registered name as it was.
    t.Name("tarvel::AnalyticsEventsOverrideData");
    t.Field("AnalyticsModule", &AnalyticsEventsOverrideData::AnalyticsModule);
    t.Field("GameEventsOverride", &AnalyticsEventsOverrideData::GameEventsOverride);
    t.Field("RewardedEventsOverride", &AnalyticsEventsOverrideData::RewardedEventsOverride);
    t.Field("InterstitialEventsOverride", &AnalyticsEventsOverrideData::InterstitialEventsOverride);
}

void AnalyticsEventsOverrideSettings::Reflect(engine::TypeBuilder<AnalyticsEventsOverrideSettings>& t)
{
    t.Name("tarvel::AnalyticsEventsOverrideSettings").Base<engine::DataAsset>();
    t.Field("ModulesToOverride", &AnalyticsEventsOverrideSettings::ModulesToOverride);
    t.Field("OverrideData", &AnalyticsEventsOverrideSettings::OverrideData);
}

std::shared_ptr<const AnalyticsEventsOverrideSettings> AnalyticsEventsOverrideSettings::Instance()
{
    Slot& slot = State();
    if (!slot.loaded)
    {
        // Set before the load so that a build without the asset does not search the resources
        // again on each call.
        slot.loaded = true;
        slot.settings = engine::Resources::LoadIf<AnalyticsEventsOverrideSettings>(kAssetName);
    }
    return slot.settings;
}

void AnalyticsEventsOverrideSettings::SetInstance(
    std::shared_ptr<const AnalyticsEventsOverrideSettings> settings)
{
    // Marked as loaded even for nullptr; otherwise the next Instance() would fall back to the
    // resources.
    State() = Slot{true, std::move(settings)};
}

void AnalyticsEventsOverrideSettings::Reset()
{
    // Clears the flag as well, so the next Instance() looks in the resources again. Callers still
    // holding the old pointer keep their asset.
    State() = Slot{};
}

const AnalyticsEventsOverrideData* AnalyticsEventsOverrideSettings::GetOverrideSettings(
    AnalyticsOverridableModule module) const
{
    // Compares for equality, not by bits: entries for 2 and 4 do not answer a query for 6. The
    // returned pointer refers into OverrideData and is valid only while the asset lives and the
    // vector is unchanged.
    for (const AnalyticsEventsOverrideData& data : OverrideData)
    {
        if (data.AnalyticsModule == module)
            return &data;
    }
    return nullptr;
}

bool AnalyticsEventsOverrideSettings::IsModuleOverridden(AnalyticsOverridableModule module) const
{
    const int bits = static_cast<int>(module);
    // With ModulesToOverride 5, module 4 gives 5 & 4 = 4 and is overridden; module 6 gives 5 & 6 =
    // 4, not 6, and is not. Zero is excluded first because (x & 0) == 0 would always hold.
    return bits != 0 && (static_cast<int>(ModulesToOverride) & bits) == bits;
}

std::unique_ptr<std::set<int>> AnalyticsEventsOverrideSettings::GameOverrideFor(
    AnalyticsOverridableModule module)
{
    // Held in a local so the asset outlives the entry pointer taken from it below.
    const auto settings = Instance();
    if (!settings || !settings->IsModuleOverridden(module))
        return nullptr;
    // A module flagged without an entry keeps its every-N rule rather than sending nothing.
    const AnalyticsEventsOverrideData* data = settings->GetOverrideSettings(module);
    // The caller owns a copy, sorted and without duplicates: {10, 5, 10} becomes {5, 10}. An entry
    // with an empty list gives an empty set, which is not the same as nullptr.
    return data ? std::make_unique<std::set<int>>(data->GameEventsOverrideHash()) : nullptr;
}

}  // namespace tarvel
