// BannerModuleImplementor: base of the mediation modules that show banners: opened once per show, closed
// only after a shown banner, and an impression right after a load held back briefly.
#pragma once

#include "engine/core/RoutineHandle.h"
#include "sdk/advertising/EventAdsImplementor.h"

namespace tarvel
{

class BannerModuleImplementor : public EventAdsImplementor
{
public:
    using EventAdsImplementor::EventAdsImplementor;
    ~BannerModuleImplementor() override;

    float ImpressionMaxWaitingThreshold =
        0.5f;  // impressions this soon after a load wait this long (s, real)

    tarvel::AdType AdType() const override { return tarvel::AdType::Banner; }
    virtual bool IsBannerAvailable() const { return isBannerReadyToShow; }
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    bool IsBannerShown() const { return isBannerShown_; }

    void Invoke_OnAdRespond(const AdActionParams& params) override;
    void Invoke_OnAdShow(const AdActionParams& params) override;
    void Invoke_OnAdHide(AdActionParams params) override;
    void Invoke_OnImpressionDataReceive(const AdActionParams& params) override;

protected:
    bool isBannerReadyToShow = false;

private:
    float lastSuccessfulResponseTime_ = -1000.0f;  // real time of the last loaded banner (s)
    bool isBannerShown_ = false;
    engine::RoutineHandle impressionEventWaiter_;
};

}  // namespace tarvel
