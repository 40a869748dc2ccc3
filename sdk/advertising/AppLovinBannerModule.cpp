/*
 * Translates between the banner base class and the mediation SDK for one fixed ad unit. Load,
 * show, hide and destroy go down to the SDK, and its callbacks come back as the base's events with
 * a success or error result. Unlike the full-screen modules, it plans no retry of its own after a
 * failure.
 */
#include "sdk/advertising/AppLovinBannerModule.h"

namespace tarvel
{

AppLovinBannerModule::AppLovinBannerModule(std::shared_ptr<vendors::IMediationSdk> sdk, std::string adUnitId,
                                           std::shared_ptr<IRoutineRunner> routineRunner,
                                           std::shared_ptr<AdvertisingSettings> settings)
    : BannerModuleImplementor(std::move(routineRunner), std::move(settings)),
      sdk_(std::move(sdk)),
      adUnitId_(std::move(adUnitId))
{
}

void AppLovinBannerModule::StartLoadingAd()
{
    BannerModuleImplementor::StartLoadingAd();
    // Raised before the SDK call, so the request event precedes the response even if the SDK
    // answers at once.
    Invoke_OnAdRequested(CreateAdActionParameters(AdActionResultType::Success));
    sdk_->LoadAd(Format(), adUnitId_);
}

void AppLovinBannerModule::DestroyBanner()
{
    Invoke_OnAdTryDestroy(CreateAdActionParameters(AdActionResultType::Success));
    sdk_->DestroyBanner(adUnitId_);
    // Cleared before the destroyed event, so a listener that checks readiness no longer sees a
    // banner that is gone.
    isBannerReadyToShow = false;
    Invoke_OnAdDestroyed(CreateAdActionParameters(AdActionResultType::Success));
}

void AppLovinBannerModule::OnLoaded(const std::string& creativeId, const std::string& network)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Success);
    params.SetCreativeId(creativeId);
    params.SetAdNetworkName(network);
    Invoke_OnAdRespond(params);
}

void AppLovinBannerModule::OnLoadFailed(int code, const std::string& message)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Error);
    params.SetError(code, message);
    Invoke_OnAdRespond(params);
}

// A failed display goes out through the same event as a successful one, so listeners must look at
// the result type.
void AppLovinBannerModule::OnDisplayFailed(int code, const std::string& message)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Error);
    params.SetError(code, message);
    Invoke_OnAdShow(params);
}

void AppLovinBannerModule::OnRevenuePaid(double revenue, const std::string& network)
{
    AdActionParams params = CreateAdActionParameters(AdActionResultType::Success);
    params.SetRevenue(revenue);
    params.SetAdNetworkName(network);
    Invoke_OnImpressionDataReceive(params);
}

}  // namespace tarvel
