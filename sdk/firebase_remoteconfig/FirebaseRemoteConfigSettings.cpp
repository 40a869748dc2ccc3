/*
 * Keeps one process-wide settings asset behind a function-local static, which is constructed at
 * the first GetKept call. Instance fills it on first use and SetInstance overwrites it, so both
 * work on the same record. Reflect ties the asset's field names to its members.
 */
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigSettings.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"

namespace tarvel
{

namespace
{
// looked separates "not searched yet" from "searched and none found", since instance is null in
// both cases.
struct Kept
{
    bool looked = false;
    std::shared_ptr<FirebaseRemoteConfigSettings> instance;
};

Kept& GetKept()
{
    static Kept kept;
    return kept;
}
}  // namespace

void FirebaseRemoteConfigSettings::Reflect(engine::TypeBuilder<FirebaseRemoteConfigSettings>& t)
{
    t.Name("tarvel::FirebaseRemoteConfigSettings").Base<engine::DataAsset>();
    t.Field("_expirationTimeInSeconds", &FirebaseRemoteConfigSettings::_expirationTimeInSeconds);
    t.Field("_isRuntimeUpdateSupported", &FirebaseRemoteConfigSettings::_isRuntimeUpdateSupported);
}

std::shared_ptr<FirebaseRemoteConfigSettings> FirebaseRemoteConfigSettings::Instance()
{
    Kept& kept = GetKept();
    if (!kept.looked)
    {
        // Set whatever Load returns, so a missing asset is not searched for on every call.
        kept.looked = true;
        kept.instance = engine::Resources::Load<FirebaseRemoteConfigSettings>(kAssetName);
    }
    return kept.instance;
}

void FirebaseRemoteConfigSettings::SetInstance(std::shared_ptr<FirebaseRemoteConfigSettings> instance,
                                               bool missing)
{
    Kept& kept = GetKept();
    kept.instance = std::move(instance);
    // A null instance with missing false clears the flag, so the next Instance call loads from the
    // resources again.
    kept.looked = kept.instance != nullptr || missing;
}

}  // namespace tarvel
