// IAnalyticsInAppPurchases: a vendor's purchase adapter; the purchase reports are added by the
// purchase analytics facade.
#pragma once

namespace tarvel
{

class IAnalyticsInAppPurchases
{
public:
    virtual ~IAnalyticsInAppPurchases() = default;
};

}  // namespace tarvel
