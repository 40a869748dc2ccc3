// IMediationSdkListener: the ad mediation SDK's callbacks, per ad format and ad unit.
#pragma once

#include <string>

#include "vendors/mediation/MediationAdFormat.h"

namespace vendors
{

// One listener serves all formats, so an implementation must tell ads apart by the format and ad
// unit passed in. The SDK interface takes it as a raw pointer, so it has to stay alive until it is
// replaced or set to nullptr.
class IMediationSdkListener
{
public:
    virtual ~IMediationSdkListener() = default;
    virtual void OnSdkInitialized(bool success) = 0;
    virtual void OnAdLoaded(MediationAdFormat format, const std::string& adUnitId,
                            const std::string& creativeId, const std::string& network) = 0;
    // Answers a load, unlike OnAdDisplayFailed, which reports an ad that could not be shown.
    virtual void OnAdLoadFailed(MediationAdFormat format, const std::string& adUnitId, int code,
                                const std::string& message) = 0;
    virtual void OnAdDisplayed(MediationAdFormat format, const std::string& adUnitId) = 0;
    virtual void OnAdDisplayFailed(MediationAdFormat format, const std::string& adUnitId, int code,
                                   const std::string& message) = 0;
    virtual void OnAdRevenuePaid(MediationAdFormat format, const std::string& adUnitId, double revenue,
                                 const std::string& network) = 0;
    virtual void OnAdClicked(MediationAdFormat format, const std::string& adUnitId) = 0;
    virtual void OnAdReceivedReward(MediationAdFormat format, const std::string& adUnitId) = 0;
    virtual void OnAdHidden(MediationAdFormat format, const std::string& adUnitId) = 0;
};

}  // namespace vendors
