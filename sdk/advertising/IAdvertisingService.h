// IAdvertisingService: a mediation service as the advertising layer sees it: its per-type modules. It
// also starts as an IInitializable and reports Success or Failed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tarvel
{

class EventAdsImplementor;

class IAdvertisingService
{
public:
    virtual ~IAdvertisingService() = default;
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    virtual std::string ServiceVersion() const = 0;
    virtual const std::vector<std::shared_ptr<EventAdsImplementor>>& SupportedAdsModules() const = 0;
    virtual void ValidateIntegration() = 0;
};

}  // namespace tarvel
