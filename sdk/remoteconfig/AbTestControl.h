// AbTestControl: hands the active A/B tests to analytics as A/B properties whenever AbTestData changes.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/core/settings/RemoteConfigSettings.h"

namespace tarvel
{

class AbTestData;
class IRemoteConfigAnalyticsService;
class IServiceLocator;

class AbTestControl
{
public:
    AbTestControl(IServiceLocator& serviceLocator, RemoteConfigSettings settings);
    ~AbTestControl();
    AbTestControl(const AbTestControl&) = delete;
    AbTestControl& operator=(const AbTestControl&) = delete;

    void Dispose();

private:
    void OnRemotesInitialized();
    void OnAbTestDataUpdated(const AbTestData& data);

    // Not owned. It is used again when remote config finishes initializing, so the locator must
    // live until then.
    IServiceLocator* serviceLocator_;
    std::shared_ptr<IRemoteConfigAnalyticsService> analytics_;
    RemoteConfigSettings settings_;
    std::shared_ptr<AbTestData> abTestData_;
    // Meaningful while abTestData_ is set, which is from remote initialization until Dispose.
    engine::ListenerId subscription_ = 0;
    // Its lifetime is the signal, not its value: it expires with this object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvel
