/*
 * Hands each client call to the native library's plugin object, with the instance name as the
 * first argument and property sets already turned into JSON text. Most methods are a single
 * forward; Init also obtains platform references and releases them on the way out, and
 * SetCoppaEnabled turns a flag into one of two calls. No state is kept here besides the plugin
 * pointer taken at construction, so instances are told apart by the name passed along.
 */
#include "sdk/orvanta_client/OrvantaAndroid.h"

#include "vendors/orvanta/OrvantaNative.h"

namespace tarvel::OrvantaSDK
{

namespace
{

// Releases a platform reference however the call that needed it ends.
class RefGuard
{
public:
    // Takes over the release of ref. The plugin is held by reference, so a guard must not outlive
    // it; in Init the guards are locals and plugin_ keeps the object alive.
    RefGuard(vendors::IOrvantaPlugin& plugin, vendors::IOrvantaPlugin::ObjectRef ref)
        : plugin_(plugin), ref_(ref)
    {
    }
    ~RefGuard()
    {
        // An empty reference has nothing to give back, so it is skipped.
        if (ref_)
            plugin_.ReleaseRef(ref_);
    }
    // A copy would release the same reference a second time.
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;
    vendors::IOrvantaPlugin::ObjectRef Get() const { return ref_; }

private:
    vendors::IOrvantaPlugin& plugin_;
    vendors::IOrvantaPlugin::ObjectRef ref_;
};

}  // namespace

OrvantaAndroid::OrvantaAndroid() : plugin_(vendors::OrvantaNative::Plugin()) {}

void OrvantaAndroid::Init(const InstanceName& instanceName, const std::string& apiKey)
{
    const RefGuard activity(*plugin_, plugin_->CurrentActivity());
    // Declared after the activity because it is looked up from it; locals are destroyed in
    // reverse, so the application reference is released first.
    const RefGuard application(*plugin_, plugin_->GetApplication(activity.Get()));
    plugin_->init(instanceName, activity.Get(), apiKey);
    // Runs after init has returned; if init throws, this is skipped and both guards still release.
    plugin_->enableForegroundTracking(instanceName, application.Get());
}

void OrvantaAndroid::EnableLog(const InstanceName& instanceName, bool isDebug)
{
    plugin_->setDebug(instanceName, isDebug);
}

void OrvantaAndroid::SetTrackingOptions(const InstanceName& instanceName,
                                        const std::string& trackingOptionsJson)
{
    plugin_->setTrackingOptions(instanceName, trackingOptionsJson);
}

void OrvantaAndroid::LogEvent(const InstanceName& instanceName, const std::string& evt)
{
    plugin_->logEvent(instanceName, evt);
}

void OrvantaAndroid::LogEvent(const InstanceName& instanceName, const std::string& evt,
                              const std::string& propertiesJson)
{
    plugin_->logEvent(instanceName, evt, propertiesJson);
}

void OrvantaAndroid::LogEvent(const InstanceName& instanceName, const std::string& evt,
                              const std::string& propertiesJson, bool outOfSession)
{
    plugin_->logEvent(instanceName, evt, propertiesJson, outOfSession);
}

void OrvantaAndroid::SetAbProperties(const InstanceName& instanceName, const std::string& evt,
                                     const std::string& propertiesJson)
{
    plugin_->setAbProperties(instanceName, evt, propertiesJson);
}

void OrvantaAndroid::ClearAbProperties(const InstanceName& instanceName)
{
    plugin_->clearAbProperties(instanceName);
}

void OrvantaAndroid::SetServer(const InstanceName& instanceName, const std::string& value)
{
    plugin_->setServer(instanceName, value);
}

void OrvantaAndroid::SetMinTimeBetweenSessionsMillis(const InstanceName& instanceName,
                                                     std::int64_t minTimeBetweenSessionsMillis)
{
    plugin_->setMinTimeBetweenSessionsMillis(instanceName, minTimeBetweenSessionsMillis);
}

void OrvantaAndroid::SetLibraryName(const InstanceName& instanceName, const std::string& libraryName)
{
    plugin_->setLibraryName(instanceName, libraryName);
}

std::string OrvantaAndroid::GetLibraryVersion(const InstanceName& instanceName)
{
    return plugin_->getLibraryVersion(instanceName);
}

void OrvantaAndroid::SetCoppaEnabled(const InstanceName& instanceName, bool isEnabled)
{
    // The plugin has no call that takes the flag, so true and false map to separate calls.
    if (isEnabled)
        plugin_->enableCoppaControl(instanceName);
    else
        plugin_->disableCoppaControl(instanceName);
}

void OrvantaAndroid::SetAppsFlyerId(const InstanceName& instanceName, const std::string& appsFlyerId)
{
    plugin_->setAppsFlyerId(instanceName, appsFlyerId);
}

void OrvantaAndroid::ForceSendEvents(const InstanceName& instanceName)
{
    plugin_->forceSendEvents(instanceName);
}

}  // namespace tarvel::OrvantaSDK
