// IAudienceNetworkSdk: the calls the SDK makes on the audience network's ads SDK.
#pragma once

#include <string>
#include <vector>

namespace vendors
{

class IAudienceNetworkSdk
{
public:
    virtual ~IAudienceNetworkSdk() = default;
    virtual std::string BuildVersion() const = 0;
    virtual void Initialize() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;
};

}  // namespace vendors
