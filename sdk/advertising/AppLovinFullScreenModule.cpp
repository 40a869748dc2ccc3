/*
 * Shared behaviour of interstitial and rewarded ads over the mediation SDK. Each load asks for the
 * retry state's current ad unit, and a failure lets that state choose the next unit and the delay
 * before another try. After an ad is hidden or fails to display, the next one is loaded, so the
 * cycle keeps itself going. At most one delayed reload is tracked at a time, through its routine
 * handle.
 */
#include "sdk/advertising/AppLovinFullScreenModule.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "sdk/advertising/InterstitialModuleImplementor.h"
#include "sdk/advertising/RewardedVideoModuleImplementor.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
// The reload waits on game time, so it slows with the time scale as the mediation's own timers do.
engine::Routine WaitThenLoad(float seconds, AdsLoader* loader)
{
    // The loader is a raw pointer used after the wait, so the routine must be stopped before the
    // module dies; the destructor does that.
    co_await engine::WaitSeconds{seconds};
    loader->LoadAd();
}
}  // namespace

template <class Implementor>
AppLovinFullScreenModule<Implementor>::AppLovinFullScreenModule(std::string_view kind,
                                                                std::shared_ptr<vendors::IMediationSdk> sdk,
                                                                std::vector<std::string> adUnitIds,
                                                                std::shared_ptr<IRoutineRunner> routineRunner,
                                                                std::shared_ptr<AdvertisingSettings> settings)
    : Implementor(std::move(routineRunner), std::move(settings)),
      kind_(kind),
      sdk_(std::move(sdk)),
      retry_(std::move(adUnitIds))
{
}

// Stops a waiting reload, which would otherwise call LoadAd on a destroyed module.
template <class Implementor>
AppLovinFullScreenModule<Implementor>::~AppLovinFullScreenModule()
{
    if (this->RoutineRunner())
        this->RoutineRunner()->Stop(reload_);
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::StartLoadingAd()
{
    Implementor::StartLoadingAd();
    AdActionParams params = this->CreateAdActionParameters(AdActionResultType::Success);
    params.SetAdUnitId(retry_.CurrentAdUnit());
    // The request event carries the same unit that is then loaded, and it is raised first, so it
    // comes before any response.
    this->Invoke_OnAdRequested(params);
    sdk_->LoadAd(this->Format(), retry_.CurrentAdUnit());
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnLoaded(const std::string& creativeId,
                                                     const std::string& network)
{
    // Tells the retry state that the load succeeded before the event goes out, so a listener that
    // starts a new load works from the updated state.
    retry_.OnLoaded();
    AdActionParams params = this->CreateAdActionParameters(AdActionResultType::Success);
    params.SetAdUnitId(retry_.CurrentAdUnit());
    params.SetCreativeId(creativeId);
    params.SetAdNetworkName(network);
    this->Invoke_OnAdRespond(params);
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnLoadFailed(int code, const std::string& message)
{
    // Copied before the retry state advances, because the current unit may be a different one
    // afterwards while the event and the log must name the unit that failed.
    const std::string failedUnit = retry_.CurrentAdUnit();
    // Drops an earlier reload that is still waiting, so two timers never run for the same module.
    if (this->RoutineRunner())
        this->RoutineRunner()->Stop(reload_);
    const float delay = retry_.OnLoadFailed();
    AdActionParams params = this->CreateAdActionParameters(AdActionResultType::Error);
    params.SetAdUnitId(failedUnit);
    params.SetError(code, message);
    this->Invoke_OnAdRespond(params);
    // No delay means trying again at once, without the timer or the log line. The failure has
    // already been reported by then, so listeners see the error before the next request.
    if (delay <= 0.0f)
    {
        this->LoadAd();
        return;
    }
    // At least 1, because it is used as a divisor below. With an empty unit list the count is 1
    // and the logged timeout factor equals the attempt number.
    const int count = std::max<int>(1, static_cast<int>(retry_.AdUnitCount()));
    Tarvel::Logger().LogInfo(engine::TextFormat::Format(
        std::string(kind_) +
            " timeout added on {0} retry with {1}, ad units count = {2}, timeout factor = {3} delay = {4}",
        retry_.RetryAttempt(), failedUnit, count, retry_.RetryAttempt() / count, delay));
    // The handle is kept so that the next failure or the destructor can cancel this wait.
    if (this->RoutineRunner())
        reload_ = this->RoutineRunner()->Run(WaitThenLoad(delay, this));
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnDisplayed()
{
    this->Invoke_OnAdShow(this->CreateAdActionParameters(AdActionResultType::Success));
}

// The ad never appeared, so the replacement is loaded here instead of waiting for it to be hidden.
// The error is raised through the show event first.
template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnDisplayFailed(int code, const std::string& message)
{
    AdActionParams params = this->CreateAdActionParameters(AdActionResultType::Error);
    params.SetError(code, message);
    this->Invoke_OnAdShow(params);
    this->LoadAd();
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnRevenuePaid(double revenue, const std::string& network)
{
    AdActionParams params = this->CreateAdActionParameters(AdActionResultType::Success);
    params.SetRevenue(revenue);
    params.SetAdNetworkName(network);
    this->Invoke_OnImpressionDataReceive(params);
}

template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnClicked()
{
    this->Invoke_OnAdClick(this->CreateAdActionParameters(AdActionResultType::Success));
}

// The hide event is raised before the reload, so listeners finish handling the closed ad before
// the next request goes out.
template <class Implementor>
void AppLovinFullScreenModule<Implementor>::OnHidden()
{
    this->Invoke_OnAdHide(this->CreateAdActionParameters(AdActionResultType::Success));
    this->LoadAd();
}

// The template bodies live in this source file, so only the bases instantiated here can be linked
// from elsewhere. A further full-screen type needs its own line.
template class AppLovinFullScreenModule<InterstitialModuleImplementor>;
template class AppLovinFullScreenModule<RewardedVideoModuleImplementor>;

}  // namespace tarvel
