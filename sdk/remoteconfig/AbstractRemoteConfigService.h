// AbstractRemoteConfigService: the common base of remote services: the status with its log line, the
// fetch events and the reaction to real-time updates.
#pragma once

#include <memory>
#include <string>

#include "sdk/remoteconfig/IRemoteConfigService.h"

namespace tarvel
{

class ILogger;
class IServiceLocator;
class IRemoteConfigUpdateListener;

class AbstractRemoteConfigService : public IRemoteConfigService
{
public:
    // Container and logger from the Tarvel facade.
    AbstractRemoteConfigService();
    AbstractRemoteConfigService(IServiceLocator& serviceLocator, std::shared_ptr<ILogger> logger);
    ~AbstractRemoteConfigService() override;

    std::string RemoteConfigLabel() const override { return remoteConfigLabel_; }
    void Initialize(const ConfigMapPtr& defaults) override;  // subscribes to the update listener
    RemoteConfigStatus Status() const override { return status_; }
    engine::Event<RemoteConfigStatus>& StatusChanged() override { return statusChanged_; }
    engine::Event<>& Fetched() override { return fetched_; }
    engine::Event<>& ValuesUpdated() override { return valuesUpdated_; }
    engine::Event<const RemoteConfigError&>& FetchError() override { return fetchError_; }
    void Dispose() override;

protected:
    virtual RemoteConfigStatus GetActualStatus() = 0;
    virtual void CacheKeys() = 0;
    virtual void UpdateValues() {}

    // Logs, stores and raises StatusChanged, changed or not.
    void SetStatus(RemoteConfigStatus status);
    void NotifyFetchCompleted();  // start tracking, cache keys, actual status, Fetched
    void NotifyFetchFailed(ErrorType errorType, const std::string& text);

    IServiceLocator& ServiceLocator() const { return *serviceLocator_; }
    ILogger& Logger() const { return *logger_; }

private:
    void OnRealtimeUpdate();

    RemoteConfigStatus status_ = RemoteConfigStatus::NotInitialized;
    std::shared_ptr<IRemoteConfigUpdateListener> updateListener_;
    engine::ListenerId updateSubscription_ = 0;
    IServiceLocator* serviceLocator_;
    std::shared_ptr<ILogger> logger_;
    std::string remoteConfigLabel_ = "[RemoteConfig] ";
    engine::Event<RemoteConfigStatus> statusChanged_;
    engine::Event<> fetched_;
    engine::Event<> valuesUpdated_;
    engine::Event<const RemoteConfigError&> fetchError_;
};

}  // namespace tarvel
