/*
 * Gives process-wide access to two independent slots, one for the attribution SDK and one for its
 * purchase connector; installing into one leaves the other as it was.
 */
#include "vendors/appsflyer/AppsFlyerNative.h"

#include "vendors/NativeSlot.h"
#include "vendors/appsflyer/AppsFlyerPurchaseConnectorStandIn.h"
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

namespace vendors
{

namespace
{

NativeSlot<IAppsFlyerSdk, AppsFlyerSdkStandIn>& SdkSlot()
{
    // Built on the first call rather than at program start, so other static initialisers can use
    // it; the language makes concurrent first calls wait for one construction.
    static NativeSlot<IAppsFlyerSdk, AppsFlyerSdkStandIn> slot;
    return slot;
}

NativeSlot<IAppsFlyerPurchaseConnector, AppsFlyerPurchaseConnectorStandIn>& ConnectorSlot()
{
    static NativeSlot<IAppsFlyerPurchaseConnector, AppsFlyerPurchaseConnectorStandIn> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IAppsFlyerSdk> AppsFlyerNative::Sdk()
{
    return SdkSlot().Current();
}

void AppsFlyerNative::Install(std::shared_ptr<IAppsFlyerSdk> sdk)
{
    SdkSlot().Install(std::move(sdk));
}

std::shared_ptr<IAppsFlyerPurchaseConnector> AppsFlyerNative::PurchaseConnector()
{
    return ConnectorSlot().Current();
}

void AppsFlyerNative::InstallPurchaseConnector(std::shared_ptr<IAppsFlyerPurchaseConnector> connector)
{
    ConnectorSlot().Install(std::move(connector));
}

}  // namespace vendors
