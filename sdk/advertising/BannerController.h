// BannerController: shows and hides the banner through the first ready module; the show callback gets
// the open result once.
#pragma once

#include "sdk/advertising/AdvertisingController.h"
#include "sdk/advertising/BannerModuleImplementor.h"

namespace tarvel
{

class BannerController final : public AdvertisingController<BannerModuleImplementor>
{
public:
    bool IsBannerShowing() const { return isBannerShowing_; }
    void ShowBanner(ResultCallback callback);
    void HideBanner();

protected:
    bool IsModuleAvailable(const BannerModuleImplementor& module) const override
    {
        return module.IsBannerAvailable();
    }
    void OnModuleOpened(const IMediationAdActionParams& params) override;
    void OnModuleClosed(const IMediationAdActionParams& params) override;

private:
    BannerModuleImplementor* activeBannerServiceInfo_ = nullptr;
    bool isBannerShowing_ = false;
};

}  // namespace tarvel
