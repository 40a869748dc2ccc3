// TimeRecord: one timed unit of a module's start-up (a vendor service, a consent step).
#pragma once

#include <string>
#include <utility>

namespace tarvel
{

class TimeRecord
{
public:
    TimeRecord(std::string name, float time, bool isUserDependent)
        : name_(std::move(name)), time_(time), isUserDependent_(isUserDependent)
    {
    }

    // Waited on the player (a consent form) rather than on the device.
    bool IsUserDependent() const { return isUserDependent_; }
    const std::string& Name() const { return name_; }
    float Time() const { return time_; }  // s

private:
    std::string name_;
    float time_;
    bool isUserDependent_;
};

}  // namespace tarvel
