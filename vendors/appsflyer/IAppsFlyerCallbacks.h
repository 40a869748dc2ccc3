// IAppsFlyerCallbacks: the callbacks the attribution SDK makes on the object handed to it at init.
#pragma once

#include <string>

namespace vendors
{

class IAppsFlyerCallbacks
{
public:
    virtual ~IAppsFlyerCallbacks() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;  // JSON object text
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
    virtual void onInviteLinkGenerated(const std::string& link) = 0;
    virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
    virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
    virtual void didFinishValidateReceipt(const std::string& result) = 0;
    virtual void didFinishValidateReceiptWithError(const std::string& error) = 0;
};

}  // namespace vendors
