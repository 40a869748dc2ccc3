// IAnalyticsUser: a vendor's user adapter; told the user and device record once start-up completes.
#pragma once

namespace tarvel
{

class IAnalyticsUser
{
public:
    virtual ~IAnalyticsUser() = default;
    virtual void SendUserInfo() = 0;
};

}  // namespace tarvel
