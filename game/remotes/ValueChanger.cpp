/*
 * Passes through up to two waits before raising onValChange: first for the SDK to initialise, then
 * for remote config to leave NotInitialized. Begin adds a listener for the wait that is still
 * open, and Apply reads and raises the value. StopListening takes both listeners back, because
 * they capture this.
 */
#include "game/remotes/ValueChanger.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace game
{

void ValueChanger::Reflect(engine::TypeBuilder<ValueChanger>& t)
{
    t.Name("game::ValueChanger").Base<engine::Component>();
    t.Field("key", &ValueChanger::key);
    t.Field("onValChange", &ValueChanger::onValChange);
    t.Method("ChangeKey", &ValueChanger::ChangeKey);
}

// Until Begin has resolved the config, Apply returns without raising anything, and the stored key
// is used once Begin gets that far.
void ValueChanger::ChangeKey(const std::string& newKey)
{
    key = newKey;
    Apply();
}

void ValueChanger::Begin()
{
    // Begin is also its own listener's callback, so it first drops the registration that may have
    // called it.
    tarvel::Tarvel::OnInitialized().Remove(initializedHandler_);
    initializedHandler_ = 0;
    if (!tarvel::Tarvel::IsInitialized())
    {
        initializedHandler_ = tarvel::Tarvel::OnInitialized().Add([this] { Begin(); });
        return;
    }
    remoteConfig_ = tarvel::Tarvel::ServiceLocator().Resolve<tarvel::IRemoteConfig>();
    if (!remoteConfig_)
    {
        engine::Log::Warning("ValueChanger: no remote config; \"" + key + "\" keeps its scene default");
        return;
    }
    if (remoteConfig_->Status() != tarvel::RemoteConfigStatus::NotInitialized)
    {
        Apply();
        return;
    }
    statusHandler_ = remoteConfig_->StatusChanged().Add(
        [this](tarvel::RemoteConfigStatus status)
        {
            if (status == tarvel::RemoteConfigStatus::NotInitialized)
                return;
            // Removed before Apply, so that later status changes do not raise the value again.
            remoteConfig_->StatusChanged().Remove(statusHandler_);
            statusHandler_ = 0;
            Apply();
        });
}

void ValueChanger::Apply()
{
    if (!remoteConfig_)
        return;
    // A value that is there but is no whole number keeps the switch at its default instead of 0.
    const tarvel::ConfigMapPtr& table = remoteConfig_->Cache().KeyValues();
    // A missing key or an empty text passes on to GetInt; a text such as "abc" stops here.
    if (auto it = table->find(key);
        it != table->end() && !it->second.StringValue().empty() &&
        !tarvel::ConfigValue::ParseInteger(it->second.StringValue(), INT_MIN, INT_MAX))
    {
        engine::Log::Warning("ValueChanger: remote key \"" + key + "\" holds \"" + it->second.StringValue() +
                             "\", which is not a whole number; the switch keeps its default");
        return;
    }
    onValChange.Invoke(remoteConfig_->GetInt(key));
}

void ValueChanger::StopListening()
{
    tarvel::Tarvel::OnInitialized().Remove(initializedHandler_);
    initializedHandler_ = 0;
    if (remoteConfig_ && statusHandler_)
        remoteConfig_->StatusChanged().Remove(statusHandler_);
    statusHandler_ = 0;
}

void ValueChanger::OnDestroy()
{
    StopListening();
}

}  // namespace game
