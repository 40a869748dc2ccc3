// MediationAdsSettings: what the mediation services start with.
#pragma once

namespace tarvel
{

class MediationAdsSettings
{
public:
    explicit MediationAdsSettings(bool isTrackingEnabled) : isTrackingEnabled_(isTrackingEnabled) {}
    bool IsTrackingEnabled() const { return isTrackingEnabled_; }

private:
    bool isTrackingEnabled_;
};

}  // namespace tarvel
