// InterstitialController: shows an interstitial through the first ready module.
#pragma once

#include "sdk/advertising/AdvertisingController.h"
#include "sdk/advertising/InterstitialModuleImplementor.h"

namespace tarvel
{

class InterstitialController final : public AdvertisingController<InterstitialModuleImplementor>
{
public:
    // NotAvailable at once when already showing, without modules or without a ready one.
    void ShowInterstitial(std::string_view placement, ResultCallback callback);

protected:
    bool IsModuleAvailable(const InterstitialModuleImplementor& module) const override
    {
        return module.IsInterstitialAvailable();
    }
};

}  // namespace tarvel
