// RewardedVideoController: shows a rewarded video through the first ready module.
#pragma once

#include "sdk/advertising/AdvertisingController.h"
#include "sdk/advertising/RewardedVideoModuleImplementor.h"

namespace tarvel
{

class RewardedVideoController final : public AdvertisingController<RewardedVideoModuleImplementor>
{
public:
    // NotAvailable at once when already showing, without modules or without a ready one.
    void ShowRewardedVideo(std::string_view placement, ResultCallback callback);

protected:
    bool IsModuleAvailable(const RewardedVideoModuleImplementor& module) const override
    {
        return module.IsVideoAvailable();
    }
};

}  // namespace tarvel
