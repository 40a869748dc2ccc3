// ICrossPromoAdActionParams: one cross-promotion ad report: the promoted app and campaign besides the ad.
#pragma once

#include <string>

#include "sdk/analytics/ads/IAdActionParams.h"

namespace tarvel
{

class ICrossPromoAdActionParams : public IAdActionParams
{
public:
    virtual tarvel::AdType CrossPromoAdType() const = 0;
    virtual const std::string& MediationName() const = 0;
    virtual const std::string& CreativeName() const = 0;
    virtual const std::string& AppName() const = 0;
    virtual const std::string& CampaignName() const = 0;
    virtual const std::string& PlatformAppId() const = 0;
    virtual const std::string& SourceType() const = 0;
    virtual int Retry() const = 0;
    virtual float Timeout() const = 0;  // seconds waited before the ad gave up
};

}  // namespace tarvel
