// IFacebookAdsAdapter: the audience network's adapter, which the mediation service puts into limited data
// use and starts before the mediation SDK itself.
#pragma once

namespace tarvel
{

class IFacebookAdsAdapter
{
public:
    virtual ~IFacebookAdsAdapter() = default;
    virtual void Initialize() = 0;
    virtual void SetDataProcessingOptions() = 0;
};

}  // namespace tarvel
