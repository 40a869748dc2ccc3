// AppsFlyerListenerFactory: a new "AppsFlyerListener" object, kept across scene loads, carrying the
// listener component.
#pragma once

#include "sdk/appsflyer/IAppsFlyerListenerFactory.h"

namespace tarvel
{

class AppsFlyerListenerFactory final : public IAppsFlyerListenerFactory
{
public:
    static constexpr std::string_view kObjectName = "AppsFlyerListener";
    IAppsFlyerListener* CreateListener() override;
};

}  // namespace tarvel
