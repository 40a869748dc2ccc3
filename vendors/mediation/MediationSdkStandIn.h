// MediationSdkStandIn: the ad mediation SDK on a machine without one. It records every call; tests fire
// each callback; with auto-answering on (the desktop game), the start and loads answer at once, and a
// shown ad stays on screen until FinishShow.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "vendors/CallLog.h"
#include "vendors/mediation/IMediationSdk.h"

namespace vendors
{

class MediationSdkStandIn final : public IMediationSdk
{
public:
    using Ad = std::pair<MediationAdFormat, std::string>;  // format and ad unit

    CallLog calls;
    bool autoAnswer = false;              // the start and loads answer at once
    bool startSucceeds = true;            // the start's answer when auto-answering
    std::set<MediationAdFormat> filling;  // formats whose loads succeed when auto-answering

    void SetListener(IMediationSdkListener* listener) override { listener_ = listener; }
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void SetVerboseLogging(bool enabled) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    std::shared_ptr<IAdHelper> CreateAdHelper(const std::string& nativeClass) override;
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    void LoadAd(MediationAdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(MediationAdFormat format, const std::string& adUnitId) const override;
    void ShowAd(MediationAdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    std::string Version() const override { return "stand-in 1.0"; }

    // The full-screen ad on screen, if any, and its placement.
    bool IsShowing() const { return showing_; }
    MediationAdFormat ShowingFormat() const { return showingAd_.first; }
    const std::string& ShowingPlacement() const { return showingPlacement_; }

    // Test triggers: each raises the callback the real SDK would.
    void FireInitialized(bool success);
    void FireLoaded(MediationAdFormat format, const std::string& adUnitId = "");
    void FireLoadFailed(MediationAdFormat format, int code, const std::string& message,
                        const std::string& adUnitId = "");
    void FireDisplayed(MediationAdFormat format, const std::string& adUnitId = "");
    void FireDisplayFailed(MediationAdFormat format, int code, const std::string& message,
                           const std::string& adUnitId = "");
    void FireRevenue(MediationAdFormat format, double revenue, const std::string& adUnitId = "");
    void FireReward(const std::string& adUnitId = "");
    void FireHidden(MediationAdFormat format, const std::string& adUnitId = "");
    // Ends the full-screen ad on screen: a reward notice first when a rewarded video was watched to the end,
    // then the close.
    void FinishShow(bool watchedToTheEnd);

private:
    IMediationSdkListener* listener_ = nullptr;
    std::set<Ad> ready_;
    std::string bannerUnit_;
    bool showing_ = false;
    Ad showingAd_;
    std::string showingPlacement_;
};

}  // namespace vendors
