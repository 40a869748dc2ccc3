/*
 * Filters a banner module's vendor callbacks before passing them to EventAdsImplementor. The shown
 * flag pairs opens with closes, and the time of the last successful load decides whether an
 * impression is forwarded now or later.
 */
#include "sdk/advertising/BannerModuleImplementor.h"

#include "engine/core/Time.h"
#include "sdk/core/device/IRoutineRunner.h"

namespace tarvel
{

BannerModuleImplementor::~BannerModuleImplementor()
{
    // The delayed impression captures this, so the held routine is stopped before the object is
    // gone.
    if (RoutineRunner())
        RoutineRunner()->Stop(impressionEventWaiter_);
}

void BannerModuleImplementor::Invoke_OnAdRespond(const AdActionParams& params)
{
    if (params.ActionResultType() == AdActionResultType::Success)
    {
        isBannerReadyToShow = true;
        lastSuccessfulResponseTime_ = engine::Time::RealtimeSinceStartup();
    }
    EventAdsImplementor::Invoke_OnAdRespond(params);
}

void BannerModuleImplementor::Invoke_OnAdShow(const AdActionParams& params)
{
    if (isBannerShown_)
        return;
    // A failed show leaves the flag false but is still forwarded, so a later attempt can be
    // reported too.
    isBannerShown_ = params.ActionResultType() == AdActionResultType::Success;
    EventAdsImplementor::Invoke_OnAdShow(params);
}

void BannerModuleImplementor::Invoke_OnAdHide(AdActionParams params)
{
    // A hide without a shown banner, or a repeated one, raises no close event.
    if (!isBannerShown_)
        return;
    isBannerShown_ = false;
    EventAdsImplementor::Invoke_OnAdHide(std::move(params));
}

void BannerModuleImplementor::Invoke_OnImpressionDataReceive(const AdActionParams& params)
{
    const float sinceLoad = engine::Time::RealtimeSinceStartup() - lastSuccessfulResponseTime_;
    // With the default 0.5 s, a load at 10.0 and an impression at 10.2 give 0.2, so it waits a
    // full 0.5 s more; at 10.5 it goes out at once, as it does without a runner.
    if (sinceLoad >= ImpressionMaxWaitingThreshold || !RoutineRunner())
    {
        EventAdsImplementor::Invoke_OnImpressionDataReceive(params);
        return;
    }
    impressionEventWaiter_ =
        RoutineRunner()->Run(ImpressionMaxWaitingThreshold,
                             [this, params] { EventAdsImplementor::Invoke_OnImpressionDataReceive(params); });
}

}  // namespace tarvel
