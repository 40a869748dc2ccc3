// AppsFlyerPurchaseConnectorModule: the attribution module that lets the SDK's purchase connector watch
// the store's transactions and report their revenue itself (the purchase adapter then stands down).
#pragma once

#include "sdk/appsflyer/AbstractAppsFlyerModule.h"

namespace tarvel
{

class AppsFlyerPurchaseConnectorModule final : public AbstractAppsFlyerModule
{
public:
    // Puts the connector's listener on the attribution listener's object and configures the connector.
    void Init() override;
    void Start() override;
};

}  // namespace tarvel
