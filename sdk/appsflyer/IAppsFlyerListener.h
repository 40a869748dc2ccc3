// IAppsFlyerListener: the attribution SDK's callbacks republished as events, and the engine component that
// receives them (none once destroyed).
#pragma once

#include <string>

#include "sdk/core/utils/ConcurrentEvent.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace engine
{
class Component;
}  // namespace engine

namespace tarvel
{

class IAppsFlyerListener
{
public:
    virtual ~IAppsFlyerListener() = default;
    virtual ConcurrentEvent<const std::string&>& InviteLinkGenerated() = 0;
    virtual ConcurrentEvent<const std::string&>& InviteLinkGeneratedFailure() = 0;
    virtual ConcurrentEvent<const std::string&>& ConversionDataSuccess() = 0;
    virtual ConcurrentEvent<const std::string&>& ConversionDataFail() = 0;
    virtual ConcurrentEvent<const std::string&>& CrossPromoLinkGenerated() = 0;
    virtual ConcurrentEvent<const vendors::DeepLinkEventArgs&>& DeepLinkReceived() = 0;
    virtual engine::Component* CallbackComponent() = 0;
    // What the SDK calls back on (the component itself).
    virtual vendors::IAppsFlyerCallbacks* Callbacks() = 0;
};

}  // namespace tarvel
