/*
 * Starts at most one rewarded video at a time, on a module that is ready.
 */
#include "sdk/advertising/RewardedVideoController.h"

namespace tarvel
{

void RewardedVideoController::ShowRewardedVideo(std::string_view placement, ResultCallback callback)
{
    if (IsShowing() || !HasModules())
    {
        if (callback)
            callback(AdActionResultType::NotAvailable);
        return;
    }
    // Stored only past the guard above, so a refused call can't replace the callback of the video
    // still showing.
    advertisingHideCallback = std::move(callback);
    AdvertisingPlacement = placement;
    RewardedVideoModuleImplementor* module = ReadyModule();
    if (!module)
    {
        InvokeCallback(AdActionResultType::NotAvailable);
        return;
    }
    isShowing_ = true;
    module->ShowVideo(placement);
}

}  // namespace tarvel
