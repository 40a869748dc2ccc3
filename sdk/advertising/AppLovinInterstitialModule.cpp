#include "sdk/advertising/AppLovinInterstitialModule.h"

#include <algorithm>
#include <string>

#include "engine/base/TextFormat.h"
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
    co_await engine::WaitSeconds{seconds};
    loader->LoadAd();
}
}  // namespace

AppLovinInterstitialModule::AppLovinInterstitialModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                                                       std::vector<std::string> adUnitIds,
                                                       std::shared_ptr<IRoutineRunner> routineRunner,
                                                       std::shared_ptr<AdvertisingSettings> settings)
    : InterstitialModuleImplementor(std::move(routineRunner), std::move(settings)),
      sdk_(std::move(sdk)),
      adUnitIds_(adUnitIds),
      retry_(std::move(adUnitIds))
{
}

AppLovinInterstitialModule::~AppLovinInterstitialModule()
{
    if (RoutineRunner())
        RoutineRunner()->Stop(reload_);
}

bool AppLovinInterstitialModule::IsInterstitialAvailable() const
{
    return sdk_->IsAdReady(Format(), retry_.CurrentAdUnit());
}

void AppLovinInterstitialModule::StartLoadingAd()
{
    InterstitialModuleImplementor::StartLoadingAd();
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Success);
    params.SetAdUnitId(retry_.CurrentAdUnit());
    Invoke_OnAdRequested(params);
    sdk_->LoadAd(Format(), retry_.CurrentAdUnit());
}

void AppLovinInterstitialModule::OnLoaded(const std::string& creativeId, const std::string& network)
{
    retry_.OnLoaded();
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Success);
    params.SetAdUnitId(retry_.CurrentAdUnit());
    params.SetCreativeId(creativeId);
    params.SetAdNetworkName(network);
    Invoke_OnAdRespond(params);
}

void AppLovinInterstitialModule::OnLoadFailed(int code, const std::string& message)
{
    const std::string failedUnit = retry_.CurrentAdUnit();
    if (RoutineRunner())
        RoutineRunner()->Stop(reload_);
    const float delay = retry_.OnLoadFailed();
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Error);
    params.SetAdUnitId(failedUnit);
    params.SetError(code, message);
    Invoke_OnAdRespond(params);
    if (delay <= 0.0f)
    {
        LoadAd();
        return;
    }
    const int count = std::max<int>(1, static_cast<int>(retry_.AdUnitCount()));
    Tarvel::Logger().LogInfo(engine::TextFormat::Format(
        "Interstitial timeout added on {0} retry with {1}, ad units count = {2}, timeout factor = {3} delay "
        "= {4}",
        retry_.RetryAttempt(), failedUnit, count, retry_.RetryAttempt() / count, delay));
    if (RoutineRunner())
        reload_ = RoutineRunner()->Run(WaitThenLoad(delay, this));
}

void AppLovinInterstitialModule::ShowInterstitial(std::string_view placement)
{
    cachedPlacement = placement;
    Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Success));
    sdk_->ShowAd(Format(), retry_.CurrentAdUnit(), cachedPlacement);
}

void AppLovinInterstitialModule::OnDisplayed()
{
    Invoke_OnAdShow(CreateAdActionParameters(AdActionResultType::Success));
}

void AppLovinInterstitialModule::OnDisplayFailed(int code, const std::string& message)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Error);
    params.SetError(code, message);
    Invoke_OnAdShow(params);
    LoadAd();
}

void AppLovinInterstitialModule::OnRevenuePaid(double revenue, const std::string& network)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Success);
    params.SetRevenue(revenue);
    params.SetAdNetworkName(network);
    Invoke_OnImpressionDataReceive(params);
}

void AppLovinInterstitialModule::OnClicked()
{
    Invoke_OnAdClick(CreateAdActionParameters(AdActionResultType::Success));
}

void AppLovinInterstitialModule::OnReward() {}

void AppLovinInterstitialModule::OnHidden()
{
    Invoke_OnAdHide(CreateAdActionParameters(AdActionResultType::Success));
    LoadAd();
}

}  // namespace tarvel
