/*
 * Imitates the analytics library by turning plugin calls into a call log line and a journal entry.
 * Apart from the three reference methods, every plugin call goes through Call, which first checks
 * whether a test has told that method to fail. The reference methods instead hand out numbers and
 * track which are still unreleased, so tests can find leaks. The mutex guards the failing names
 * and the references.
 */
#include "vendors/orvanta/OrvantaPluginStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{

// The client's properties as journal members; a text that is not JSON is kept as a string.
nlohmann::ordered_json Params(const std::string& propertiesJson)
{
    // The false argument turns off parse exceptions, so bad text yields a discarded value instead.
    // {"a":1} becomes an object, while the text abc is kept as the string "abc".
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(propertiesJson, nullptr, false);
    return params.is_discarded() ? nlohmann::ordered_json(propertiesJson) : params;
}

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

void OrvantaPluginStandIn::FailMethod(std::string method)
{
    std::lock_guard lock(mutex_);
    // Matched by name alone, so "logEvent" makes all three overloads throw. Names are added to the
    // set and stay there.
    failing_.insert(std::move(method));
}

std::set<IOrvantaPlugin::ObjectRef> OrvantaPluginStandIn::OutstandingRefs() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can inspect it without the lock. An empty set means every
    // reference given out was released.
    return outstanding_;
}

void OrvantaPluginStandIn::Call(const std::string& method, const InstanceName& instance,
                                const std::string& args, const nlohmann::ordered_json& journalFields)
{
    {
        // The lock covers only the failure check and is released before the log and the journal
        // are called. A failing method throws here, so it leaves no trace in either.
        std::lock_guard lock(mutex_);
        if (failing_.count(method))
            throw std::runtime_error("OrvantaPluginStandIn: " + method + " failed");
    }
    // An absent instance is written as null and empty arguments add no comma:
    // "clearAbProperties(null)", or "setDebug(main, true)" for an instance named main.
    calls.Record(method + "(" + (instance ? *instance : std::string("null")) + (args.empty() ? "" : ", ") +
                 args + ")");
    EventJournal::Append("Orvanta", method, journalFields);
}

IOrvantaPlugin::ObjectRef OrvantaPluginStandIn::CurrentActivity()
{
    std::lock_guard lock(mutex_);
    // Each call gives a new reference, even for the same activity, so each one needs its own
    // release.
    outstanding_.insert(nextRef_);
    return nextRef_++;
}

IOrvantaPlugin::ObjectRef OrvantaPluginStandIn::GetApplication(ObjectRef activity)
{
    std::lock_guard lock(mutex_);
    // An activity that was released, or never given out, has no application; nothing new is then
    // tracked.
    if (!outstanding_.count(activity))
        return 0;
    outstanding_.insert(nextRef_);
    return nextRef_++;
}

void OrvantaPluginStandIn::ReleaseRef(ObjectRef ref)
{
    std::lock_guard lock(mutex_);
    // Releasing an unknown reference, or the same one twice, does nothing. An application's
    // reference is independent of its activity's and must be released separately.
    outstanding_.erase(ref);
}

// The API key parameter is unnamed and unused; the log shows *** in its place, as in "init(null,
// activity 7, ***)".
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

// The overloads share one method name in the log and differ by their arguments; this one's journal
// entry has no params member.
void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt)
{
    Call("logEvent", instance, evt, {{"name", evt}});
}

void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt,
                                    const std::string& propertiesJson)
{
    Call("logEvent", instance, evt + ", " + propertiesJson,
         {{"name", evt}, {"params", Params(propertiesJson)}});
}

void OrvantaPluginStandIn::logEvent(const InstanceName& instance, const std::string& evt,
                                    const std::string& propertiesJson, bool outOfSession)
{
    // The flag is text in the call log but a real boolean in the journal.
    Call("logEvent", instance, evt + ", " + propertiesJson + ", " + Bool(outOfSession),
         {{"name", evt}, {"params", Params(propertiesJson)}, {"outOfSession", outOfSession}});
}

void OrvantaPluginStandIn::setAbProperties(const InstanceName& instance, const std::string& abbreviation,
                                           const std::string& propertiesJson)
{
    // Properties go to the log as the raw text and to the journal as parsed JSON.
    Call("setAbProperties", instance, abbreviation + ", " + propertiesJson,
         {{"abbreviation", abbreviation}, {"params", Params(propertiesJson)}});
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
    // Recorded like the others, and it throws before returning a version if set to fail.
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
    // Nothing is queued here, so there is nothing to send; the call is only recorded.
    Call("forceSendEvents", instance);
}

}  // namespace vendors
