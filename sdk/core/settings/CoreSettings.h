// CoreSettings: the SDK's master switches (which modules a build runs) and the debug-panel switch.
#pragma once

#include "engine/core/Event.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class CoreSettings
{
public:
    bool IsPrivacyPolicyEnabled() const { return isPrivacyPolicyEnabled_; }
    bool IsAttEnabled() const { return isAttEnabled_; }
    bool IsAnalyticsEnabled() const { return isAnalyticsEnabled_; }
    bool IsAdvertisingEnabled() const { return isAdvertisingEnabled_; }
    bool UseInAppWebPresenter() const { return useInAppWebPresenter_; }
    bool IsInAppPurchaseEnabled() const { return isInAppPurchaseEnabled_; }
    bool IsDebugEnabled() const { return isDebugEnabled_; }
    // A changed value is stored and announced.
    void SetIsDebugEnabled(bool enabled);

    engine::Event<bool>& OnDebugAvailabilityStatusChanged() { return onDebugAvailabilityStatusChanged_; }

    static void Reflect(engine::TypeBuilder<CoreSettings>& t);

private:
    bool isPrivacyPolicyEnabled_ = true;
    bool isAttEnabled_ = true;
    bool isAnalyticsEnabled_ = true;
    bool isAdvertisingEnabled_ = true;
    bool useInAppWebPresenter_ = true;
    bool isInAppPurchaseEnabled_ = false;
    bool isDebugEnabled_ = false;
    engine::Event<bool> onDebugAvailabilityStatusChanged_;
};

}  // namespace tarvel
