/*
 * Decides whether an ad may be shown, hands the request to the mediation manager and reports
 * mediation events to analytics. Until Initialize has resolved a mediation manager, nothing is
 * available and show requests are answered with NotAvailable. Locks and the wish for a banner are
 * kept apart, in lockAdReasons_ and isNeedShowBanner_, and UpdateBannerVisibility combines them
 * whenever one changes through a show, lock or unlock. That is how a banner comes back after a
 * full-screen ad without a new request.
 */
#include "sdk/advertising/AdvertisingManager.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "sdk/advertising/BannerController.h"
#include "sdk/advertising/InterstitialController.h"
#include "sdk/advertising/RewardedVideoController.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
// The single bits a combined type is split into; locks are stored under these alone.
constexpr AdType kSingleTypes[] = {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner,
                                   AdType::InGameAds};

bool Has(AdType set, AdType bit)
{
    return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}
}  // namespace

AdvertisingManager::AdvertisingManager()
{
    // Indexing creates an empty list for each single type, so none starts out locked.
    for (AdType type : kSingleTypes)
        lockAdReasons_[type];
}

void AdvertisingManager::ResolveDependencies(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    advertisingSettings_ = serviceLocator.Resolve<AdvertisingSettings>();
}

engine::Routine AdvertisingManager::Initialize()
{
    IServiceLocator& locator = serviceLocator_ ? *serviceLocator_ : Tarvel::ServiceLocator();
    analyticsMediationAds_ = locator.Resolve<IAnalyticsMediationAdsService>();
    mediation_ = locator.Resolve<IMediationAdsManager>();
    if (mediation_)
    {
        // Subscribed before mediation starts, so events raised during its start-up already reach
        // analytics and listeners.
        Subscribe();
        co_await mediation_->Initialize();
        // The end of mediation's own routine is not taken as readiness; its flag is awaited as
        // well. Without a mediation manager both waits are skipped and this manager still reports
        // itself initialized.
        co_await engine::WaitUntil{[this]
                                   {
                                       return mediation_->IsInitialized();
                                   }};
    }
    // Set before the event, so a listener that checks the flag finds it true.
    isInitialized_ = true;
    onInitialized_.Invoke();
}

void AdvertisingManager::Subscribe()
{
    // A second Initialize must not add the listeners again, or each event would be reported twice.
    if (subscribed_)
        return;
    subscribed_ = true;
    IMediationAdsManager& m = *mediation_;
    using Report = void (IAnalyticsMediationAds::*)(const IMediationAdActionParams&);
    // Builds a listener that calls the given analytics method and then raises the target event. A
    // null target means the event goes to analytics only, as for impressions and the destroy
    // events. The analytics service is tested at each event, so listeners are still served when
    // there is none.
    auto route = [this](IAdsManager::AdEvent& from, Report report, AdEvent* to)
    {
        from.Add(
            [this, report, to](AdType, const IMediationAdActionParams& p)
            {
                if (analyticsMediationAds_ && report)
                    ((*analyticsMediationAds_).*report)(p);
                if (to)
                    to->Invoke(p);
            });
    };
    route(m.OnAdRequest(), &IAnalyticsMediationAds::SendAdRequested, &onAdRequest_);
    // Not built with route, because the result picks between two analytics methods: Success
    // reports a load, any other result a failed load.
    m.OnAdRespond().Add(
        [this](AdType, const IMediationAdActionParams& p)
        {
            if (analyticsMediationAds_)
            {
                if (p.ActionResultType() == AdActionResultType::Success)
                    analyticsMediationAds_->SendAdLoaded(p);
                else
                    analyticsMediationAds_->SendAdLoadFailed(p);
            }
            onAdRespond_.Invoke(p);
        });
    route(m.OnAdTryShow(), &IAnalyticsMediationAds::SendAdTryShow, &onAdTryShow_);
    m.OnAdOpened().Add(
        [this](AdType, const IMediationAdActionParams& p)
        {
            if (analyticsMediationAds_)
            {
                if (p.ActionResultType() == AdActionResultType::Success)
                    analyticsMediationAds_->SendAdShow(p);
                else
                    analyticsMediationAds_->SendAdShowFailed(p);
            }
            onAdOpened_.Invoke(p);
        });
    route(m.OnAdClicked(), &IAnalyticsMediationAds::SendAdClicked, &onAdClicked_);
    route(m.OnAdNeeded(), &IAnalyticsMediationAds::SendAdNeeded, &onAdNeeded_);
    route(m.OnAdImpression(), &IAnalyticsMediationAds::SendAdImpressionReceived, nullptr);
    route(m.OnAdsFullyWatch(), &IAnalyticsMediationAds::SendAdFullyWatched, &onAdsFullyWatch_);
    route(m.OnAdClosed(), &IAnalyticsMediationAds::SendAdClosed, &onAdClosed_);
    route(m.OnAdTryDestroy(), &IAnalyticsMediationAds::SendAdTryDestroy, nullptr);
    route(m.OnAdDestroy(), &IAnalyticsMediationAds::SendAdDestroy, nullptr);
    route(m.OnAdDestroyFailed(), &IAnalyticsMediationAds::SendAdDestroyFailed, nullptr);
}

bool AdvertisingManager::IsFullScreenAdShowing() const
{
    return mediation_ && (mediation_->Interstitial().IsShowing() || mediation_->RewardedVideo().IsShowing());
}

bool AdvertisingManager::IsBannerShowing() const
{
    return mediation_ && mediation_->Banner().IsBannerShowing();
}

bool AdvertisingManager::IsAdTypeAvailable(AdType adType, std::string_view placement)
{
    if (adType == AdType::None)
        return false;
    // A full-screen ad on screen blocks every type, banners included.
    if (IsFullScreenAdShowing())
        return false;
    // A combined type is available only when every one of its types is.
    for (AdType type : kSingleTypes)
    {
        if (!Has(adType, type))
            continue;
        // One remaining reason is enough to refuse, however many others have been removed.
        if (!lockAdReasons_[type].empty())
            return false;
        if (type == AdType::InGameAds || !mediation_)
            return false;  // only a cross-promotion manager shows those, and none is registered
        if (type == AdType::Banner && !mediation_->IsAdTypeEnabled(AdType::Banner))
            return false;
        if (!mediation_->IsAdTypeAvailable(type, placement))
            return false;
    }
    return true;
}

std::string AdvertisingManager::GetPlacementForAdType(AdType adType) const
{
    return mediation_ ? mediation_->GetPlacementForAdType(adType) : std::string();
}

void AdvertisingManager::TryShowAdByModule(AdType adType, std::string_view placement, ResultCallback callback)
{
    // Wanted even when refused now: an unlock shows it later.
    if (adType == AdType::Banner)
        isNeedShowBanner_ = true;
    if (!IsAdTypeAvailable(adType, placement))
    {
        if (callback)
            callback(AdActionResultType::NotAvailable);
        return;
    }
    if (adType == AdType::Banner)
    {
        mediation_->TryShowAdByModule(adType, placement, nullptr, std::move(callback));
        // Checks the outcome against the current locks and shows the banner if mediation has not
        // already done so.
        UpdateBannerVisibility();
        return;
    }
    // The two callbacks form a pair: the first locks the banner for the full-screen ad, the second
    // removes that lock whatever the result. Unlocking comes before the caller's callback, so the
    // caller finds the lock already gone. If an ad still counts as showing at that moment, the
    // banner stays hidden.
    mediation_->TryShowAdByModule(
        adType, placement, [this] { LockAd(AdType::Banner, kFullScreenAdLockReason); },
        [this, callback = std::move(callback)](AdActionResultType result)
        {
            UnlockAd(AdType::Banner, kFullScreenAdLockReason);
            if (callback)
                callback(result);
        });
}

void AdvertisingManager::TryHideAdByModule(AdType adType, ResultCallback callback)
{
    // Cleared first, so an unlock that happens during or after the hiding does not bring the
    // banner back.
    if (adType == AdType::Banner)
        isNeedShowBanner_ = false;
    if (mediation_)
        mediation_->TryHideAdByModule(adType, std::move(callback));
    else if (callback)
        callback(AdActionResultType::NotAvailable);
}

// Reasons are counted, not merged: locking twice with the same reason stores it twice, and two
// unlocks are needed to free the type. A combined type adds the reason to each of its single
// types.
void AdvertisingManager::LockAd(AdType adType, std::string_view reason)
{
    if (adType == AdType::None)
    {
        Tarvel::Logger().LogWarning("LockAd with no ad type, reason: " + std::string(reason));
        return;
    }
    for (AdType type : kSingleTypes)
        if (Has(adType, type))
            lockAdReasons_[type].emplace_back(reason);
    if (Has(adType, AdType::Banner))
        UpdateBannerVisibility();
}

void AdvertisingManager::UnlockAd(AdType adType, std::string_view reason)
{
    if (adType == AdType::None)
    {
        Tarvel::Logger().LogWarning("UnlockAd with no ad type, reason: " + std::string(reason));
        return;
    }
    for (AdType type : kSingleTypes)
    {
        if (!Has(adType, type))
            continue;
        std::vector<std::string>& reasons = lockAdReasons_[type];
        // Removes one matching entry at most; a reason that was never set changes nothing. With
        // "shop" stored twice, one unlock leaves one "shop" and the type stays locked.
        auto it = std::find(reasons.begin(), reasons.end(), reason);
        if (it != reasons.end())
            reasons.erase(it);
    }
    if (Has(adType, AdType::Banner))
        UpdateBannerVisibility();
}

// Looks up the exact value, so a combined type yields an empty list even when its single types are
// locked. The static empty list gives the returned reference something lasting to point to.
const std::vector<std::string>& AdvertisingManager::LockReasons(AdType adType) const
{
    static const std::vector<std::string> none;
    auto it = lockAdReasons_.find(adType);
    return it == lockAdReasons_.end() ? none : it->second;
}

// Brings the banner in line with the current state and can be called repeatedly, as it acts only
// when visibility has to change. A wanted banner that is locked is hidden but stays wanted, so the
// unlock that removes the last reason shows it again if it is available.
void AdvertisingManager::UpdateBannerVisibility()
{
    if (!mediation_)
        return;
    BannerController& banner = mediation_->Banner();
    if (isNeedShowBanner_ && IsAdTypeAvailable(AdType::Banner, banner.AdvertisingPlacement))
    {
        if (!banner.IsBannerShowing())
        {
            Tarvel::Logger().LogInfo(engine::TextFormat::Format("{0} show banner ", "MediationAdsManager"));
            banner.ShowBanner(nullptr);
        }
    }
    else if (banner.IsBannerShowing())
    {
        banner.HideBanner();
    }
}

}  // namespace tarvel
