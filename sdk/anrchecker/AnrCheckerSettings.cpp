/*
 * Loads the settings asset on first request and keeps the result, found or not, in one
 * mutex-guarded state shared by all static methods.
 */
#include "sdk/anrchecker/AnrCheckerSettings.h"

#include <mutex>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"

namespace tarvel
{

namespace
{
struct State
{
    std::mutex mutex;
    bool looked = false;
    std::shared_ptr<AnrCheckerSettings> instance;
};
State& Get()
{
    static State state;
    return state;
}
}  // namespace

std::shared_ptr<AnrCheckerSettings> AnrCheckerSettings::Instance()
{
    State& state = Get();
    std::lock_guard lock(state.mutex);
    if (!state.looked)
    {
        // Set whatever the lookup finds, so a missing asset is remembered as null and not searched
        // for on every call.
        state.looked = true;
        state.instance = engine::Resources::LoadIf<AnrCheckerSettings>(kAssetName);
    }
    return state.instance;
}

bool AnrCheckerSettings::DoesInstanceExist()
{
    return Instance() != nullptr;
}

// Callers that already hold the old asset keep it alive through their own shared pointer.
void AnrCheckerSettings::ResetForTests()
{
    State& state = Get();
    std::lock_guard lock(state.mutex);
    state.looked = false;
    state.instance.reset();
}

void AnrCheckerSettings::Reflect(engine::TypeBuilder<AnrCheckerSettings>& t)
{
    t.Name("tarvel::AnrCheckerSettings").Base<engine::DataAsset>();
    t.Field("_isEnabled", &AnrCheckerSettings::isEnabled_);
    t.Field("_checkerSettings", &AnrCheckerSettings::checkerSettings_);
}

}  // namespace tarvel
