// IMediationSdk: the calls the SDK makes on the ad mediation SDK. Ad units are the ids from the build's
// settings; every callback goes to the listener.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vendors/mediation/IAdHelper.h"
#include "vendors/mediation/IMediationSdkListener.h"
#include "vendors/mediation/MediationAdFormat.h"

namespace vendors
{

class IMediationSdk
{
public:
    virtual ~IMediationSdk() = default;
    virtual void SetListener(IMediationSdkListener* listener) = 0;  // nullptr: none
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    // The platform's ad-destroy helper of the given class.
    virtual std::shared_ptr<IAdHelper> CreateAdHelper(const std::string& nativeClass) = 0;
    virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;

    virtual void LoadAd(MediationAdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(MediationAdFormat format, const std::string& adUnitId) const = 0;
    virtual void ShowAd(MediationAdFormat format, const std::string& adUnitId,
                        const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual std::string Version() const = 0;
};

}  // namespace vendors
