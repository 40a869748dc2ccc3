// TarvelRemoteConfig: the remote-config front end: a table filled from the defaults, then replaced by the
// remote service's values at every status it reports; typed getters that fall back on the service; the
// rebinding of the remote data objects; and the remote-config analytics reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/remoteconfig/IRemoteConfigAnalytics.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace tarvel
{

class ILogger;
class IServiceLocator;
class IRemoteConfigData;
class IRemoteConfigDefaults;
class IRemoteConfigService;
class IRemoteConfigAnalyticsService;

class TarvelRemoteConfig : public IRemoteConfig
{
public:
    // Container and logger from the Tarvel facade, defaults from the shipped defaults asset.
    TarvelRemoteConfig();
    TarvelRemoteConfig(IServiceLocator& serviceLocator, std::shared_ptr<ILogger> logger,
                       std::shared_ptr<const IRemoteConfigDefaults> defaults);
    ~TarvelRemoteConfig() override;

    engine::Event<>& ServiceInitialized() override { return serviceInitialized_; }
    engine::Event<>& FullyInitialized() override { return fullyInitialized_; }
    engine::Event<const RemoteConfigError&>& Error() override { return error_; }
    engine::Event<RemoteConfigStatus>& StatusChanged() override { return statusChanged_; }
    bool IsServiceInitialized() const override { return isServiceInitialized_; }
    bool IsFullyInitialized() const override { return isFullyInitialized_; }
    const RemotesCache& Cache() const override { return cache_; }
    RemoteConfigStatus Status() const override { return cache_.Status(); }
    ConfigMapPtr GetAllKeyValues() override { return cache_.KeyValues(); }
    const ConfigMapPtr& KeyValues() const { return cache_.KeyValues(); }

    void Initialize() override;
    IRemoteConfig& StopFetch() override;
    IRemoteConfig& LockStatus() override;
    IRemoteConfig& UpdateCache() override;
    void CheckForUpdates() override;
    void LogAllKeyValues() override;
    void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> callback) override;
    void InvokeOnFullyInitialized(std::function<void()> callback) override;
    void InvokeOnServiceInitialized(std::function<void()> callback);

    // The table first; a key it lacks is asked from the remote service (or, without one, answered with
    // the type's empty value and a warning). Before Initialize the defaults answer.
    bool GetBool(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    int32_t GetInt(const std::string& key) override;
    int64_t GetLong(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    double GetDouble(const std::string& key) override;
    std::vector<uint8_t> GetBytes(const std::string& key) override;
    std::optional<int64_t> GetEnum(const std::string& key, const engine::EnumInfo& type) override;
    using IValuesGetter::GetEnum;

protected:
    std::string ServiceLabel() const override;

private:
    const ConfigValue* Find(const std::string& key) const;
    bool WarnMissing(const std::string& key) const;  // true when there is no service to ask
    void SetUpService(const ConfigMapPtr& defaults);
    void OnServiceStatusChanged(RemoteConfigStatus status);
    void Rebind();
    void Bind(IRemoteConfigData& data);
    void Fetch();
    IRemoteConfigAnalytics::Parameters ServiceValues() const;

    std::vector<std::shared_ptr<IRemoteConfigData>> allData_;
    std::vector<std::shared_ptr<IRemoteConfigData>> updatableData_;
    IServiceLocator* serviceLocator_;
    std::shared_ptr<ILogger> logger_;
    std::shared_ptr<const IRemoteConfigDefaults> defaults_;
    std::shared_ptr<IRemoteConfigService> service_;
    std::shared_ptr<IRemoteConfigAnalyticsService> analytics_;
    bool isFirstUpdate_ = true;
    engine::Event<const RemoteConfigError&> error_;
    engine::Event<RemoteConfigStatus> statusChanged_;
    engine::Event<> serviceInitialized_;
    engine::Event<> fullyInitialized_;
    bool isServiceInitialized_ = false;
    bool isFullyInitialized_ = false;
    RemotesCache cache_;
    mutable ConfigMapPtr earlyDefaults_;  // what the getters answer from before Initialize
    std::vector<engine::ListenerId> serviceSubscriptions_;
};

}  // namespace tarvel
