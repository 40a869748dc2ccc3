// FirebaseSdkStandIn: records every call and writes events to the event journal as "Firebase". With
// auto-answering on (the desktop game), the dependency check and the id request answer at once; otherwise
// they wait until a test answers.
#pragma once

#include <mutex>

#include "vendors/CallLog.h"
#include "vendors/firebase/IFirebaseSdk.h"

namespace vendors
{

class FirebaseSdkStandIn final : public IFirebaseSdk
{
public:
    CallLog calls;
    bool autoAnswer = true;
    FirebaseDependencyStatus status = FirebaseDependencyStatus::Available;  // the dependency check's answer
    bool instanceIdSucceeds = true;
    std::string instanceId = "stand-in-instance-id";
    std::vector<std::pair<std::string, std::vector<FirebaseParameter>>> events;  // every LogEvent

    void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) override;
    void DefaultInstance() override;
    void SetLogLevel(FirebaseLogLevel level) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void GetAnalyticsInstanceIdAsync(
        std::function<void(bool ok, const std::string& id, const std::string& error)> continuation) override;

    // Test triggers for the held requests; false when none is held.
    bool AnswerDependencies(FirebaseDependencyStatus answer);
    bool AnswerInstanceId(bool ok);

private:
    std::mutex mutex_;
    std::function<void(FirebaseDependencyStatus)> dependencies_;
    std::function<void(bool, const std::string&, const std::string&)> instanceIdRequest_;
};

}  // namespace vendors
