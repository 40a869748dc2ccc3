// RewardedVideoModuleImplementor: base of the mediation modules that show rewarded videos. A close that
// comes before the fully-watched notice waits up to FullyWatchEventDelay of real time for it, so that a
// notice arriving just after the close still pays.
#pragma once

#include "engine/core/RoutineHandle.h"
#include "sdk/advertising/EventAdsImplementor.h"

namespace tarvel
{

class RewardedVideoModuleImplementor : public EventAdsImplementor
{
public:
    using EventAdsImplementor::EventAdsImplementor;
    ~RewardedVideoModuleImplementor() override;

    float FullyWatchEventDelay = 0.5f;  // longest wait for a late fully-watched notice (s, real time)

    tarvel::AdType AdType() const override { return tarvel::AdType::RewardedVideo; }
    virtual bool IsVideoAvailable() const = 0;
    // Clears the fully-watched flag of the previous video, then asks the vendor to show.
    void ShowVideo(std::string_view placement);
    void AdNeeded(std::string_view placement) override;

    void Invoke_OnAdHide(AdActionParams params) override;
    void Invoke_OnAdFullyWatch(const AdActionParams& params) override;

protected:
    virtual void ShowVideoByVendor(std::string_view placement) = 0;

private:
    void ClosePending();

    engine::RoutineHandle fullyWatchEventWaiter_;
    std::optional<AdActionParams> pendingClose_;
};

}  // namespace tarvel
