/*
 * Holds back a rewarded video's close until the fully-watched notice arrives or the delay runs
 * out, then passes it to the base class once. pendingClose_ carries the held close, and both the
 * timer and the notice end in ClosePending.
 */
#include "sdk/advertising/RewardedVideoModuleImplementor.h"

#include "sdk/core/device/IRoutineRunner.h"

namespace tarvel
{

RewardedVideoModuleImplementor::~RewardedVideoModuleImplementor()
{
    // The waiting routine captures this, so it must not run after destruction.
    if (RoutineRunner())
        RoutineRunner()->Stop(fullyWatchEventWaiter_);
}

void RewardedVideoModuleImplementor::ShowVideo(std::string_view placement)
{
    // A notice that came after the previous video's close wait must not make this one a success.
    isFullyWatched = false;
    cachedPlacement = placement;
    ShowVideoByVendor(placement);
}

void RewardedVideoModuleImplementor::AdNeeded(std::string_view placement)
{
    Invoke_OnAdNeeded(CreateAdActionParameters(
        IsVideoAvailable() ? AdActionResultType::Success : AdActionResultType::NotAvailable, placement));
}

void RewardedVideoModuleImplementor::Invoke_OnAdHide(AdActionParams params)
{
    // No wait is needed when the notice already came, and none is possible without a runner.
    if (isFullyWatched || !RoutineRunner())
    {
        EventAdsImplementor::Invoke_OnAdHide(std::move(params));
        return;
    }
    pendingClose_ = std::move(params);
    fullyWatchEventWaiter_ = RoutineRunner()->Run(FullyWatchEventDelay, [this] { ClosePending(); });
}

void RewardedVideoModuleImplementor::Invoke_OnAdFullyWatch(const AdActionParams& params)
{
    // The base handles the notice first, so it precedes the held close.
    EventAdsImplementor::Invoke_OnAdFullyWatch(params);
    if (pendingClose_)
    {
        if (RoutineRunner())
            RoutineRunner()->Stop(fullyWatchEventWaiter_);
        ClosePending();
    }
}

void RewardedVideoModuleImplementor::ClosePending()
{
    fullyWatchEventWaiter_.Reset();
    if (!pendingClose_)
        return;
    // Emptied before the base is notified, so a nested call finds nothing to close twice.
    AdActionParams params = std::move(*pendingClose_);
    pendingClose_.reset();
    EventAdsImplementor::Invoke_OnAdHide(std::move(params));
}

}  // namespace tarvel
