/*
 * Defers show and hide requests through RunWhenStarted and tracks the banner's state from the
 * module's open and close reports, not from the requests themselves.
 */
#include "sdk/advertising/BannerController.h"

namespace tarvel
{

void BannerController::ShowBanner(ResultCallback callback)
{
    // An empty callback leaves an earlier stored one in place.
    if (callback)
        advertisingHideCallback = std::move(callback);
    RunWhenStarted(
        [this]
        {
            // The module is picked when the deferred call runs, so readiness is judged then.
            BannerModuleImplementor* module = ReadyModule();
            if (!module)
                return;
            activeBannerServiceInfo_ = module;
            module->ShowBanner();
        });
}

void BannerController::HideBanner()
{
    RunWhenStarted(
        [this]
        {
            // Hiding goes to the module last asked to show, even if another is now the ready one.
            if (activeBannerServiceInfo_)
                activeBannerServiceInfo_->HideBanner();
        });
}

void BannerController::OnModuleOpened(const IMediationAdActionParams& params)
{
    isBannerShowing_ = params.ActionResultType() == AdActionResultType::Success;
    InvokeCallback(params.ActionResultType());
    OnAdOpened.Invoke(params);
}

void BannerController::OnModuleClosed(const IMediationAdActionParams& params)
{
    isBannerShowing_ = false;
    OnAdClosed.Invoke(params);
}

}  // namespace tarvel
