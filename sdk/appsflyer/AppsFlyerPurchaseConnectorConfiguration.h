// AppsFlyerPurchaseConnectorConfiguration: the purchase connector's entry point: it joins the attribution
// service's modules only when the settings switch it on.
#pragma once

namespace tarvel
{

class AppsFlyerPurchaseConnectorConfiguration
{
public:
    static void Configure();           // binds the connector module when it is switched on
    static void RegisterEntryPoint();  // runs Configure before the first scene loads
};

}  // namespace tarvel
