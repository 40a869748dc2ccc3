// FacebookAdsAdapter: puts the audience network into limited data use and starts it, when the mediation
// service asks.
#pragma once

#include <memory>

#include "sdk/advertising/IFacebookAdsAdapter.h"
#include "sdk/core/container/IResolvable.h"
#include "vendors/facebook/IAudienceNetworkSdk.h"

namespace tarvel
{

class FacebookAdsAdapter final : public IFacebookAdsAdapter, public IResolvable
{
public:
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize() override;
    void SetDataProcessingOptions() override;
    bool IsInitialized() const { return isInitialized_; }

private:
    std::shared_ptr<vendors::IAudienceNetworkSdk> sdk_;
    bool isInitialized_ = false;
};

}  // namespace tarvel
