/*
 * Builds ad reports from the module's service name, type and placement, and raises them as events.
 * Loads, full watches and hides also update state: the last creative and network are remembered,
 * and the watched flag carries from the reward to the close.
 */
#include "sdk/advertising/EventAdsImplementor.h"

namespace tarvel
{

void EventAdsImplementor::AdNeeded(std::string_view placement)
{
    Invoke_OnAdNeeded(CreateAdActionParameters(AdActionResultType::Success, placement));
}

void EventAdsImplementor::Invoke_OnAdRespond(const AdActionParams& params)
{
    if (params.ActionResultType() == AdActionResultType::Success)
    {
        // Copied only on success, so a failed load keeps the previous ad's creative and network.
        lastLoadedCreativeId = params.CreativeId();
        lastLoadedAdNetwork = params.AdNetworkName();
    }
    onAdRespond_.Invoke(params);
}

void EventAdsImplementor::Invoke_OnAdHide(AdActionParams params)
{
    AdActionResultType result = AdActionResultType::Success;
    if (!isFullyWatched && AdType() == tarvel::AdType::RewardedVideo)
        result = AdActionResultType::Skip;
    // Overwrites whatever result the caller set; params is taken by value, so the caller's report
    // is untouched.
    params.SetActionResultType(result);
    // Cleared before the event, so the next show starts unwatched and close handlers must read the
    // result, not IsFullyWatched.
    isFullyWatched = false;
    onAdClosed_.Invoke(params);
}

void EventAdsImplementor::Invoke_OnAdFullyWatch(const AdActionParams& params)
{
    // Set before the event so its handlers already see IsFullyWatched as true.
    isFullyWatched = true;
    onAdFullyWatch_.Invoke(params);
}

AdActionParams EventAdsImplementor::CreateAdActionParameters(AdActionResultType result) const
{
    AdActionParams params;
    params.SetMediationName(ServiceName());
    params.SetAdType(AdType());
    params.SetActionResultType(result);
    params.SetPlacement(cachedPlacement);
    return params;
}

AdActionParams EventAdsImplementor::CreateAdActionParameters(AdActionResultType result,
                                                             std::string_view placement) const
{
    AdActionParams params = CreateAdActionParameters(result);
    // Replaces the cached placement in this report only; cachedPlacement itself stays as it was.
    params.SetPlacement(placement);
    return params;
}

}  // namespace tarvel
