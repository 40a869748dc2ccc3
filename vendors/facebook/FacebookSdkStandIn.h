// FacebookSdkStandIn: records every call and writes it to the event journal as "Facebook". With
// auto-answering on (the desktop game) Init calls back at once, initialised; otherwise a test answers.
#pragma once

#include <mutex>

#include "vendors/CallLog.h"
#include "vendors/facebook/IFacebookSdk.h"

namespace vendors
{

class FacebookSdkStandIn final : public IFacebookSdk
{
public:
    CallLog calls;
    bool autoAnswer = true;

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;

    // Calls the held init callback with the SDK initialised or not; false when none is held.
    bool AnswerInit(bool initialized);

private:
    std::mutex mutex_;
    std::function<void()> onInit_;
    bool initialized_ = false;
};

}  // namespace vendors
