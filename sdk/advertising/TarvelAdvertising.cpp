/*
 * Gives the game static ad calls and events on top of the advertising manager from the container.
 * Each call fetches the manager through Manager(), which subscribes to its events the first time
 * it finds one. Those listeners filter and translate the manager's events into simpler game events
 * that carry just an ad type, or nothing for the reward. Manager, listener ids and game events
 * share one static state, which Reset clears.
 */
#include "sdk/advertising/TarvelAdvertising.h"

#include <string>

#include "engine/base/Log.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/advertising/IMediationAdsManager.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// The ids belong to the manager held beside them and mean nothing without it, so the two are set
// and cleared together.
struct FacadeState
{
    std::shared_ptr<IAdvertisingManager> manager;
    engine::ListenerId respond = 0, tryShow = 0, opened = 0, closed = 0, clicked = 0, fullyWatch = 0;
    engine::Event<AdType> onAdLoaded, onAdTryShow, onAdOpened, onAdClosed, onAdClicked, onAdShowFailed;
    engine::Event<> onRewardedVideoAdRewarded;
};

// Created on first use and never moved, so references to its events stay valid; Reset assigns new
// contents to the same object.
FacadeState& State()
{
    static FacadeState state;
    return state;
}

// The listeners capture nothing and look the state up when they fire, so they need no pointer that
// could go stale.
void Subscribe(FacadeState& state, IAdvertisingManager& manager)
{
    state.respond = manager.OnAdRespond().Add(
        [](const IAdActionParams& p)
        {
            // Failed loads aren't passed on to the game.
            if (p.ActionResultType() == AdActionResultType::Success)
                State().onAdLoaded.Invoke(p.AdType());
        });
    state.tryShow =
        manager.OnAdTryShow().Add([](const IAdActionParams& p) { State().onAdTryShow.Invoke(p.AdType()); });
    state.opened = manager.OnAdOpened().Add(
        [](const IAdActionParams& p)
        {
            // One manager event becomes two game events: an interstitial opened with Success
            // raises onAdOpened, while the same event with NotAvailable raises onAdShowFailed.
            if (p.ActionResultType() == AdActionResultType::Success)
                State().onAdOpened.Invoke(p.AdType());
            else
                State().onAdShowFailed.Invoke(p.AdType());
        });
    state.clicked =
        manager.OnAdClicked().Add([](const IAdActionParams& p) { State().onAdClicked.Invoke(p.AdType()); });
    state.fullyWatch = manager.OnAdsFullyWatch().Add(
        [](const IAdActionParams& p)
        {
            // Other ad types can be fully watched too, but only a rewarded video pays.
            if (p.AdType() == AdType::RewardedVideo)
                State().onRewardedVideoAdRewarded.Invoke();
        });
    state.closed = manager.OnAdClosed().Add(
        [](const IAdActionParams& p)
        {
            // A skipped ad was on screen and so counts as closed; closes with other results are
            // not passed on.
            if (p.ActionResultType() == AdActionResultType::Success ||
                p.ActionResultType() == AdActionResultType::Skip)
                State().onAdClosed.Invoke(p.AdType());
        });
}

void Unsubscribe(FacadeState& state)
{
    // With no manager found nothing was subscribed, so there is nothing to remove.
    if (!state.manager)
        return;
    IAdvertisingManager& m = *state.manager;
    m.OnAdRespond().Remove(state.respond);
    m.OnAdTryShow().Remove(state.tryShow);
    m.OnAdOpened().Remove(state.opened);
    m.OnAdClosed().Remove(state.closed);
    m.OnAdClicked().Remove(state.clicked);
    m.OnAdsFullyWatch().Remove(state.fullyWatch);
}

// Callers choose the level: shows, hides and validation report an error, while locks and unlocks
// only inform.
void ReportNotInitialised(engine::LogLevel level)
{
    engine::Log::Write(level, TarvelAdvertising::AdvertisingNotInitialisedMessage);
}

}  // namespace

std::shared_ptr<IAdvertisingManager> TarvelAdvertising::Manager()
{
    FacadeState& state = State();
    // A failed lookup isn't remembered, so a manager bound later is found by the next call.
    // Subscribing only on the first success keeps each game event from firing twice.
    if (!state.manager)
    {
        state.manager = Tarvel::ServiceLocator().Resolve<IAdvertisingManager>();
        if (state.manager)
            Subscribe(state, *state.manager);
    }
    return state.manager;
}

bool TarvelAdvertising::IsAdAvailable(AdType adType, std::string_view placement)
{
    auto manager = Manager();
    // A missing manager gives false without a log line, so this can be polled before the SDK is
    // up.
    return manager && manager->IsAdTypeAvailable(adType, placement);
}

void TarvelAdvertising::ShowRewardVideo(std::string_view placement, ResultCallback callback)
{
    if (auto manager = Manager())
        manager->TryShowAdByModule(AdType::RewardedVideo, placement, std::move(callback));
    else
        ReportNotInitialised(engine::LogLevel::Error);
}

void TarvelAdvertising::ShowInterstitialVideo(std::string_view placement, ResultCallback callback)
{
    if (auto manager = Manager())
        manager->TryShowAdByModule(AdType::Interstitial, placement, std::move(callback));
    else
        ReportNotInitialised(engine::LogLevel::Error);
}

void TarvelAdvertising::DisplayBanner(std::string_view placement, ResultCallback callback)
{
    if (auto manager = Manager())
        manager->TryShowAdByModule(AdType::Banner, placement, std::move(callback));
    else
        ReportNotInitialised(engine::LogLevel::Error);
}

void TarvelAdvertising::HideBanner(ResultCallback callback)
{
    if (auto manager = Manager())
        manager->TryHideAdByModule(AdType::Banner, std::move(callback));
    else
        ReportNotInitialised(engine::LogLevel::Error);
}

void TarvelAdvertising::LockAd(AdType adType, std::string_view reason)
{
    if (auto manager = Manager())
        manager->LockAd(adType, reason);
    else
        ReportNotInitialised(engine::LogLevel::Info);
}

void TarvelAdvertising::UnlockAd(AdType adType, std::string_view reason)
{
    if (auto manager = Manager())
        manager->UnlockAd(adType, reason);
    else
        ReportNotInitialised(engine::LogLevel::Info);
}

bool TarvelAdvertising::IsVideoAdsShowing()
{
    auto manager = Manager();
    // Without a manager nothing can be showing, so the answer is false.
    return manager && manager->IsFullScreenAdShowing();
}

// This and the accessors below return events held by the facade itself, so the game can add
// listeners before any manager exists. They don't look the manager up; events start to flow once
// another call has found it.
engine::Event<AdType>& TarvelAdvertising::OnAdLoaded()
{
    return State().onAdLoaded;
}
engine::Event<AdType>& TarvelAdvertising::OnAdTryShow()
{
    return State().onAdTryShow;
}
engine::Event<AdType>& TarvelAdvertising::OnAdOpened()
{
    return State().onAdOpened;
}
engine::Event<AdType>& TarvelAdvertising::OnAdClosed()
{
    return State().onAdClosed;
}
engine::Event<AdType>& TarvelAdvertising::OnAdClicked()
{
    return State().onAdClicked;
}
engine::Event<AdType>& TarvelAdvertising::OnAdShowFailed()
{
    return State().onAdShowFailed;
}
engine::Event<>& TarvelAdvertising::OnRewardedVideoAdRewarded()
{
    return State().onRewardedVideoAdRewarded;
}

void TarvelAdvertising::SetAdLoadingStatus(AdType adTypes, bool enabled)
{
    auto settings = Tarvel::ServiceLocator().Resolve<AdvertisingSettings>();
    // Without settings there is no mask to change, and the call does nothing.
    if (!settings)
        return;
    const int mask = static_cast<int>(settings->ActiveLoadingAdModules());
    const int bits = static_cast<int>(adTypes);
    // Only the given bits change. With a mask of 1, enabling 2 gives 1 | 2 = 3; disabling 2 again
    // gives 3 & ~2 = 1. Repeating either call changes nothing.
    settings->SetActiveLoadingAdModules(static_cast<AdType>(enabled ? (mask | bits) : (mask & ~bits)));
}

std::string TarvelAdvertising::RewardPlacement()
{
    auto manager = Manager();
    // An empty string stands for no manager, here and in the two methods below.
    return manager ? manager->GetPlacementForAdType(AdType::RewardedVideo) : std::string();
}

std::string TarvelAdvertising::InterstitialPlacement()
{
    auto manager = Manager();
    return manager ? manager->GetPlacementForAdType(AdType::Interstitial) : std::string();
}

std::string TarvelAdvertising::BannerPlacement()
{
    auto manager = Manager();
    return manager ? manager->GetPlacementForAdType(AdType::Banner) : std::string();
}

void TarvelAdvertising::ValidateIntegration()
{
    auto manager = Manager();
    if (!manager)
    {
        ReportNotInitialised(engine::LogLevel::Error);
        return;
    }
    // A manager can exist without a mediation part, which is logged with the same message the
    // mediation uses for an empty service list.
    if (IMediationAdsManager* mediation = manager->MediationAdsManager())
        mediation->ValidateIntegration();
    else
        Tarvel::Logger().LogError("Empty list of available advertising services!");
}

void TarvelAdvertising::Reset()
{
    FacadeState& state = State();
    // Must come before the assignment, which drops the manager and the ids needed to unsubscribe.
    Unsubscribe(state);
    state = FacadeState{};
}

}  // namespace tarvel
