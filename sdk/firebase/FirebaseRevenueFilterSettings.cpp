/*
 * Keeps one process-wide copy of an optional settings asset, loaded on first request. A mutex
 * guards the slot, and a loaded flag separates "not looked up yet" from "looked up and absent".
 * Setting an instance fills the slot without a lookup, while a reset makes the next request load
 * again.
 */
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"

#include <mutex>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"

namespace tarvel
{

namespace
{

struct Slot
{
    bool loaded = false;
    std::shared_ptr<const FirebaseRevenueFilterSettings> settings;
};

std::mutex gMutex;

Slot& State()
{
    static Slot slot;
    return slot;
}

}  // namespace

const std::vector<std::string>& FirebaseRevenueFilterSettings::DefaultNetworksToFilter()
{
    // A function-local static is built on first use, so the member initialiser in the header can
    // rely on it even during static initialisation.
    static const std::vector<std::string> networks{"AdMob", "Google Ad Manager"};
    return networks;
}

void FirebaseRevenueFilterSettings::Reflect(engine::TypeBuilder<FirebaseRevenueFilterSettings>& t)
{
    t.Name("tarvel::FirebaseRevenueFilterSettings").Base<engine::DataAsset>();
    t.Field("_revenueFilterEnabledAndroid", &FirebaseRevenueFilterSettings::RevenueFilterEnabledAndroid);
    t.Field("_revenueFilterEnabledIos", &FirebaseRevenueFilterSettings::RevenueFilterEnabledIos);
    t.Field("_networksToFilter", &FirebaseRevenueFilterSettings::NetworksToFilter);
}

std::shared_ptr<const FirebaseRevenueFilterSettings> FirebaseRevenueFilterSettings::Instance()
{
    std::lock_guard<std::mutex> lock(gMutex);
    Slot& slot = State();
    if (!slot.loaded)
    {
        // Set before the load, so a null result is remembered too and later calls do not search
        // again. The lock is held throughout, so the load must not call back into Instance.
        slot.loaded = true;
        slot.settings = engine::Resources::LoadIf<FirebaseRevenueFilterSettings>(kAssetName);
    }
    return slot.settings;
}

void FirebaseRevenueFilterSettings::SetInstance(std::shared_ptr<const FirebaseRevenueFilterSettings> settings)
{
    std::lock_guard<std::mutex> lock(gMutex);
    State() = Slot{true, std::move(settings)};
}

void FirebaseRevenueFilterSettings::Reset()
{
    std::lock_guard<std::mutex> lock(gMutex);
    State() = Slot{};
}

}  // namespace tarvel
