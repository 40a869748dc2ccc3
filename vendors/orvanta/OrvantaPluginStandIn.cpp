#include "vendors/orvanta/OrvantaPluginStandIn.h"

#include "vendors/EventLogFile.h"

namespace vendors
{

namespace
{

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out + '"';
}

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

void OrvantaPluginStandIn::FailMethod(std::string method)
{
    std::lock_guard lock(mutex_);
    failing_.insert(std::move(method));
}

std::set<IOrvantaPlugin::ObjectRef> OrvantaPluginStandIn::OutstandingRefs() const
{
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void OrvantaPluginStandIn::Call(const std::string& method, const InstanceName& instance,
                                const std::string& args, const std::string& eventLogFields)
{
    {
        std::lock_guard lock(mutex_);
        if (failing_.count(method))
            throw std::runtime_error("OrvantaPluginStandIn: " + method + " failed");
    }
    calls.Record(method + "(" + (instance ? *instance : std::string("null")) + (args.empty() ? "" : ", ") +
                 args + ")");
    EventLogFile::Append("Orvanta", method, eventLogFields);
}

IOrvantaPlugin::ObjectRef OrvantaPluginStandIn::CurrentActivity()
{
    std::lock_guard lock(mutex_);
    outstanding_.insert(nextRef_);
    return nextRef_++;
}

IOrvantaPlugin::ObjectRef OrvantaPluginStandIn::GetApplication(ObjectRef activity)
{
    std::lock_guard lock(mutex_);
    if (!outstanding_.count(activity))
        return 0;
    outstanding_.insert(nextRef_);
    return nextRef_++;
}

void OrvantaPluginStandIn::ReleaseRef(ObjectRef ref)
{
    std::lock_guard lock(mutex_);
    outstanding_.erase(ref);
}

void OrvantaPluginStandIn::init(const InstanceName& instance, ObjectRef activity, const std::string&)
{
    Call("init", instance, "activity " + std::to_string(activity) + ", ***");
}

void OrvantaPluginStandIn::enableForegroundTracking(const InstanceName& instance, ObjectRef application)
{
    Call("enableForegroundTracking", instance, "application " + std::to_string(application));
}

void OrvantaPluginStandIn::setDebug(const InstanceName& instance, bool isDebug)
{
    Call("setDebug", instance, Bool(isDebug));
}

void OrvantaPluginStandIn::setTrackingOptions(const InstanceName& instance, const std::string& optionsJson)
{
    Call("setTrackingOptions", instance, optionsJson);
}

void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt)
{
    Call("logEvent", instance, evt, "{\"name\":" + Quoted(evt) + "}");
}

void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt,
                                    const std::string& propertiesJson)
{
    Call("logEvent", instance, evt + ", " + propertiesJson,
         "{\"name\":" + Quoted(evt) + ",\"params\":" + propertiesJson + "}");
}

void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt,
                                    const std::string& propertiesJson, bool outOfSession)
{
    Call("logEvent", instance, evt + ", " + propertiesJson + ", " + Bool(outOfSession),
         "{\"name\":" + Quoted(evt) + ",\"params\":" + propertiesJson +
             ",\"outOfSession\":" + Bool(outOfSession) + "}");
}

void OrvantaPluginStandIn::setAbProperties(const InstanceName& instance, const std::string& abbreviation,
                                           const std::string& propertiesJson)
{
    Call("setAbProperties", instance, abbreviation + ", " + propertiesJson,
         "{\"abbreviation\":" + Quoted(abbreviation) + ",\"params\":" + propertiesJson + "}");
}

void OrvantaPluginStandIn::clearAbProperties(const InstanceName& instance)
{
    Call("clearAbProperties", instance);
}

void OrvantaPluginStandIn::setServer(const InstanceName& instance, const std::string& server)
{
    Call("setServer", instance, server);
}

void OrvantaPluginStandIn::setMinTimeBetweenSessionsMillis(const InstanceName& instance, std::int64_t millis)
{
    Call("setMinTimeBetweenSessionsMillis", instance, std::to_string(millis));
}

void OrvantaPluginStandIn::setLibraryName(const InstanceName& instance, const std::string& libraryName)
{
    Call("setLibraryName", instance, libraryName);
}

std::string OrvantaPluginStandIn::getLibraryVersion(const InstanceName& instance)
{
    Call("getLibraryVersion", instance);
    return libraryVersion;
}

void OrvantaPluginStandIn::enableCoppaControl(const InstanceName& instance)
{
    Call("enableCoppaControl", instance);
}

void OrvantaPluginStandIn::disableCoppaControl(const InstanceName& instance)
{
    Call("disableCoppaControl", instance);
}

void OrvantaPluginStandIn::setAppsFlyerId(const InstanceName& instance, const std::string& id)
{
    Call("setAppsFlyerId", instance, id);
}

void OrvantaPluginStandIn::forceSendEvents(const InstanceName& instance)
{
    Call("forceSendEvents", instance);
}

}  // namespace vendors
