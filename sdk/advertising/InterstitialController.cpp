/*
 * Shows one interstitial at a time, answering the callback with NotAvailable when a request cannot
 * go ahead.
 */
#include "sdk/advertising/InterstitialController.h"

namespace tarvel
{

void InterstitialController::ShowInterstitial(std::string_view placement, ResultCallback callback)
{
    // Refused before advertisingHideCallback is touched, so a second request cannot replace the
    // callback of the ad on screen.
    if (IsShowing() || !HasModules())
    {
        if (callback)
            callback(AdActionResultType::NotAvailable);
        return;
    }
    advertisingHideCallback = std::move(callback);
    AdvertisingPlacement = placement;
    InterstitialModuleImplementor* module = ReadyModule();
    if (!module)
    {
        InvokeCallback(AdActionResultType::NotAvailable);
        return;
    }
    // Set before the module call, so a report raised during that call finds the controller already
    // showing.
    isShowing_ = true;
    module->ShowInterstitial(placement);
}

}  // namespace tarvel
