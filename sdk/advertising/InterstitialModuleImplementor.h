// InterstitialModuleImplementor: base of the mediation modules that show interstitials.
#pragma once

#include "sdk/advertising/EventAdsImplementor.h"

namespace tarvel
{

class InterstitialModuleImplementor : public EventAdsImplementor
{
public:
    using EventAdsImplementor::EventAdsImplementor;
    tarvel::AdType AdType() const override { return tarvel::AdType::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    // The report says NotAvailable while nothing is loaded.
    void AdNeeded(std::string_view placement) override;
};

}  // namespace tarvel
