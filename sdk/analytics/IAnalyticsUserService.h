// IAnalyticsUserService: the user and conversion category service.
#pragma once

#include <memory>

#include "sdk/analytics/IAnalyticsUser.h"

namespace tarvel
{

class IAnalyticsUserService
{
public:
    virtual ~IAnalyticsUserService() = default;
    virtual void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> adapter) = 0;
    // Every user adapter's SendUserInfo, in the order they were added.
    virtual void SendUserInfo() = 0;
};

}  // namespace tarvel
