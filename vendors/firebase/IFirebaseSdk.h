// IFirebaseSdk: the calls the SDK makes on the Firebase analytics SDK. Task continuations run on the main
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vendors
{

enum class FirebaseDependencyStatus : int
{
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* FirebaseDependencyStatusName(FirebaseDependencyStatus status);

enum class FirebaseLogLevel : int
{
    Verbose = 0,
    Debug,
    Info,
    Warning,
    Error,
    Assert,
};

struct FirebaseParameter
{
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class IFirebaseSdk
{
public:
    virtual ~IFirebaseSdk() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) = 0;
    virtual void DefaultInstance() = 0;  // creates the default app
    virtual void SetLogLevel(FirebaseLogLevel level) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    // ok false: the task failed with error (the id is then empty).
    virtual void GetAnalyticsInstanceIdAsync(
        std::function<void(bool ok, const std::string& id, const std::string& error)> continuation) = 0;
};

}  // namespace vendors
