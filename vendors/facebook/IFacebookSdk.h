// IFacebookSdk: the calls the SDK makes on the Facebook core SDK.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vendors
{

class IFacebookSdk
{
public:
    virtual ~IFacebookSdk() = default;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
};

}  // namespace vendors
