/*
 * Imitates the Firebase calls and keeps what was logged. Events go three ways: as text to calls,
 * as typed parameters to events, and as JSON to the journal. The two asynchronous requests either
 * answer inside the call from the public settings, or wait in a slot of their own until the
 * matching Answer method supplies the result. The mutex guards those slots and the events list
 * while they are being changed.
 */
#include "vendors/firebase/FirebaseSdkStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{

constexpr std::string_view kVendor = "Firebase";

nlohmann::ordered_json ToJson(const std::vector<FirebaseParameter>& parameters)
{
    // Starts as an object so that an empty parameter list gives {} and not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Visiting the variant stores each value under its own JSON type. A repeated name keeps its
    // first position and takes the last value: a, b, a gives the keys a, b.
    for (const FirebaseParameter& p : parameters)
        std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
    return object;
}

}  // namespace

const char* FirebaseDependencyStatusName(FirebaseDependencyStatus status)
{
    switch (status)
    {
        case FirebaseDependencyStatus::Available:
            return "Available";
        case FirebaseDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case FirebaseDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case FirebaseDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case FirebaseDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case FirebaseDependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case FirebaseDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case FirebaseDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

void FirebaseSdkStandIn::CheckAndFixDependenciesAsync(
    std::function<void(FirebaseDependencyStatus)> continuation)
{
    calls.Record("CheckAndFixDependenciesAsync");
    EventJournal::Append(kVendor, "CheckAndFixDependenciesAsync");
    if (autoAnswer)
    {
        // Runs before this method returns and without the lock. The continuation must not be
        // empty, since calling an empty std::function throws.
        continuation(status);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    dependencies_ = std::move(continuation);
}

void FirebaseSdkStandIn::DefaultInstance()
{
    calls.Record("DefaultInstance");
}

void FirebaseSdkStandIn::SetLogLevel(FirebaseLogLevel level)
{
    // The level is recorded as its number, so a log check must compare digits, not the
    // enumerator's name.
    calls.Record("SetLogLevel(" + std::to_string(static_cast<int>(level)) + ")");
}

void FirebaseSdkStandIn::LogEvent(const std::string& name)
{
    calls.Record("LogEvent(" + name + ")");
    {
        // The scope releases the lock before the journal write, so mutex_ is not held during that
        // call.
        std::lock_guard<std::mutex> lock(mutex_);
        events.emplace_back(name, std::vector<FirebaseParameter>{});
    }
    EventJournal::Append(kVendor, "LogEvent", {{"name", name}});
}

void FirebaseSdkStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters)
{
    const nlohmann::ordered_json params = ToJson(parameters);
    // With the replace handler, invalid UTF-8 in a name or value becomes the replacement
    // character; the default handler would throw. The other arguments, -1 above all, keep the JSON
    // on one line.
    calls.Record("LogEvent(" + name + ", " +
                 params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + ")");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stores the original list, so repeated names that the JSON merges are still separate
        // here.
        events.emplace_back(name, parameters);
    }
    EventJournal::Append(kVendor, "LogEvent", {{"name", name}, {"params", params}});
}

void FirebaseSdkStandIn::GetAnalyticsInstanceIdAsync(
    std::function<void(bool ok, const std::string& id, const std::string& error)> continuation)
{
    calls.Record("GetAnalyticsInstanceIdAsync");
    // This request is recorded in calls but not written to the journal.
    if (autoAnswer)
    {
        if (instanceIdSucceeds)
            continuation(true, instanceId, "");
        else
            continuation(false, "", "stand-in failure");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    instanceIdRequest_ = std::move(continuation);
}

bool FirebaseSdkStandIn::AnswerDependencies(FirebaseDependencyStatus answer)
{
    std::function<void(FirebaseDependencyStatus)> continuation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock and called after it, so the continuation may start another
        // request without deadlocking.
        continuation = std::move(dependencies_);
    }
    if (!continuation)
        return false;
    // Passes on the given answer and leaves the status field alone, so later automatic answers
    // still use the configured one.
    continuation(answer);
    return true;
}

bool FirebaseSdkStandIn::AnswerInstanceId(bool ok)
{
    std::function<void(bool, const std::string&, const std::string&)> continuation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        continuation = std::move(instanceIdRequest_);
    }
    if (!continuation)
        return false;
    // The argument decides the outcome here, not instanceIdSucceeds; the id and the error text
    // match those of the automatic answer.
    if (ok)
        continuation(true, instanceId, "");
    else
        continuation(false, "", "stand-in failure");
    return true;
}

}  // namespace vendors
