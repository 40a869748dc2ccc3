// IUserAnalyticsInfo: the device profile's source; the callback runs once the native facts are in,
// possibly on the native thread.
#pragma once

#include <functional>

namespace tarvel
{

class IUserAnalyticsInfo
{
public:
    virtual ~IUserAnalyticsInfo() = default;
    virtual void GetUserInfo(std::function<void()> onDataReceived) = 0;
};

}  // namespace tarvel
