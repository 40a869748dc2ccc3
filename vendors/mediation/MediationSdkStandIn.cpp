/*
 * Simulates an ad's life with a set of ready ads and one full-screen ad on screen. A load that
 * succeeds makes the ad ready, ShowAd uses that up and marks it showing, and FinishShow ends it
 * through the reward and hidden callbacks. The Fire methods raise the callbacks and update this
 * state even when no listener is set. With auto-answering on, they run inside the SDK call itself,
 * so the listener is called before that call returns.
 */
#include "vendors/mediation/MediationSdkStandIn.h"

#include "vendors/mediation/MaxAdHelper.h"

namespace vendors
{

const char* MediationAdFormatName(MediationAdFormat format)
{
    switch (format)
    {
        case MediationAdFormat::Rewarded:
            return "rewarded";
        case MediationAdFormat::Interstitial:
            return "interstitial";
        case MediationAdFormat::Banner:
            return "banner";
    }
    // Reached only by a number cast to the enum that matches no format.
    return "?";
}

namespace
{
std::string Text(bool value)
{
    return value ? "true" : "false";
}
// Leaves out the space when there is no ad unit: "rewarded u1" with one, plain "rewarded" without.
std::string Name(MediationAdFormat format, const std::string& adUnitId)
{
    return std::string(MediationAdFormatName(format)) + (adUnitId.empty() ? "" : " " + adUnitId);
}
}  // namespace

void MediationSdkStandIn::SetHasUserConsent(bool consent)
{
    calls.Record("SetHasUserConsent " + Text(consent));
}
void MediationSdkStandIn::SetDoNotSell(bool doNotSell)
{
    calls.Record("SetDoNotSell " + Text(doNotSell));
}
void MediationSdkStandIn::SetSdkKey(const std::string& /*sdkKey*/)
{
    calls.Record("SetSdkKey");  // a secret: never recorded
}
void MediationSdkStandIn::SetVerboseLogging(bool enabled)
{
    calls.Record("SetVerboseLogging " + Text(enabled));
}
void MediationSdkStandIn::SetCreativeDebuggerEnabled(bool enabled)
{
    calls.Record("SetCreativeDebuggerEnabled " + Text(enabled));
}

std::shared_ptr<IAdHelper> MediationSdkStandIn::CreateAdHelper(const std::string& nativeClass)
{
    calls.Record("CreateAdHelper " + nativeClass);
    return std::make_shared<MaxAdHelper>(nativeClass);
}

void MediationSdkStandIn::Initialize(const std::vector<std::string>& adUnitIds)
{
    calls.Record("Initialize " + std::to_string(adUnitIds.size()) + " ad units");
    // The listener must already be set here, since the answer is not repeated for one set later.
    if (autoAnswer)
        FireInitialized(startSucceeds);
}

void MediationSdkStandIn::LoadAd(MediationAdFormat format, const std::string& adUnitId)
{
    calls.Record("LoadAd " + Name(format, adUnitId));
    // Without auto-answering the load stays open until a test calls FireLoaded or FireLoadFailed.
    if (!autoAnswer)
        return;
    // Filling is decided per format, but readiness is kept per format and ad unit.
    if (filling.count(format))
        FireLoaded(format, adUnitId);
    else
        FireLoadFailed(format, 204, "No fill", adUnitId);
}

bool MediationSdkStandIn::IsAdReady(MediationAdFormat format, const std::string& adUnitId) const
{
    // Needs the exact pair: FireLoaded called without an ad unit does not make a named unit ready.
    return ready_.count({format, adUnitId}) > 0;
}

void MediationSdkStandIn::ShowAd(MediationAdFormat format, const std::string& adUnitId,
                                 const std::string& placement)
{
    calls.Record("ShowAd " + Name(format, adUnitId) + " " + placement);
    // A loaded ad can be shown once; IsAdReady is false afterwards until the next load. The
    // showing state is set before the callback, so a listener that asks IsShowing from
    // OnAdDisplayed gets true.
    ready_.erase({format, adUnitId});
    showing_ = true;
    showingAd_ = {format, adUnitId};
    showingPlacement_ = placement;
    if (autoAnswer)
        FireDisplayed(format, adUnitId);
}

void MediationSdkStandIn::ShowBanner(const std::string& adUnitId)
{
    calls.Record("ShowBanner");
    bannerUnit_ = adUnitId;
    // A banner is not a full-screen ad, so the showing state is left alone. Its readiness is kept
    // too, so it can be hidden and shown again without a new load.
    if (autoAnswer && IsAdReady(MediationAdFormat::Banner, adUnitId))
        FireDisplayed(MediationAdFormat::Banner, adUnitId);
}

void MediationSdkStandIn::HideBanner(const std::string& adUnitId)
{
    calls.Record("HideBanner");
    if (autoAnswer)
        FireHidden(MediationAdFormat::Banner, adUnitId);
}

void MediationSdkStandIn::DestroyBanner(const std::string& adUnitId)
{
    calls.Record("DestroyBanner");
    // Unlike hiding, this drops readiness, so the banner needs another load before it is displayed
    // again.
    ready_.erase({MediationAdFormat::Banner, adUnitId});
}

void MediationSdkStandIn::FireInitialized(bool success)
{
    if (listener_)
        listener_->OnSdkInitialized(success);
}

void MediationSdkStandIn::FireLoaded(MediationAdFormat format, const std::string& adUnitId)
{
    // Done before the callback so that a listener can check or show the ad from within OnAdLoaded.
    ready_.insert({format, adUnitId});
    if (listener_)
        listener_->OnAdLoaded(format, adUnitId, "creative-1", "StandIn");
}

void MediationSdkStandIn::FireLoadFailed(MediationAdFormat format, int code, const std::string& message,
                                         const std::string& adUnitId)
{
    // A failed reload also takes away readiness left from an earlier load.
    ready_.erase({format, adUnitId});
    if (listener_)
        listener_->OnAdLoadFailed(format, adUnitId, code, message);
}

void MediationSdkStandIn::FireDisplayed(MediationAdFormat format, const std::string& adUnitId)
{
    if (listener_)
        listener_->OnAdDisplayed(format, adUnitId);
}

void MediationSdkStandIn::FireDisplayFailed(MediationAdFormat format, int code, const std::string& message,
                                            const std::string& adUnitId)
{
    // Only the ad on screen ends the show; a failure of another unit, or of a banner, leaves it
    // running.
    if (showing_ && showingAd_ == Ad{format, adUnitId})
        showing_ = false;
    if (listener_)
        listener_->OnAdDisplayFailed(format, adUnitId, code, message);
}

// Auto-answering does not raise revenue; it comes only from an explicit call and changes no state.
void MediationSdkStandIn::FireRevenue(MediationAdFormat format, double revenue, const std::string& adUnitId)
{
    if (listener_)
        listener_->OnAdRevenuePaid(format, adUnitId, revenue, "StandIn");
}

void MediationSdkStandIn::FireReward(const std::string& adUnitId)
{
    if (listener_)
        listener_->OnAdReceivedReward(MediationAdFormat::Rewarded, adUnitId);
}

void MediationSdkStandIn::FireHidden(MediationAdFormat format, const std::string& adUnitId)
{
    // Cleared before the callback, so a new ad that the listener shows from OnAdHidden keeps its
    // showing state.
    if (showing_ && showingAd_ == Ad{format, adUnitId})
        showing_ = false;
    if (listener_)
        listener_->OnAdHidden(format, adUnitId);
}

void MediationSdkStandIn::FinishShow(bool watchedToTheEnd)
{
    if (!showing_)
        return;
    // A copy, because a listener may show another ad during the reward callback and overwrite
    // showingAd_; the close must still name the ad that ended.
    const Ad ad = showingAd_;
    calls.Record(std::string("FinishShow ") + (watchedToTheEnd ? "watched" : "skipped"));
    if (watchedToTheEnd && ad.first == MediationAdFormat::Rewarded)
        FireReward(ad.second);
    FireHidden(ad.first, ad.second);
}

}  // namespace vendors
