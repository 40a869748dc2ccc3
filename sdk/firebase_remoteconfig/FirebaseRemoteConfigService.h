// FirebaseRemoteConfigService: the remote service over the backend's client: fetch, activation, the
// status rule (Remotes within 3 s of a successful fetch, Defaults when never fetched, else Cached) and
// the getters of the activated values.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "sdk/remoteconfig/AbstractRemoteConfigService.h"

namespace vendors
{
class IRemoteConfigNative;
class NativeTask;
}  // namespace vendors

namespace tarvel
{

class FirebaseRemoteConfigService : public AbstractRemoteConfigService
{
public:
    static constexpr int RemotesFetchThresholdSeconds = 3;

    FirebaseRemoteConfigService();  // the facade's container and logger, the installed client
    FirebaseRemoteConfigService(IServiceLocator& serviceLocator, std::shared_ptr<ILogger> logger,
                                std::shared_ptr<vendors::IRemoteConfigNative> client);
    ~FirebaseRemoteConfigService() override;

    std::string ServiceName() const override { return "FBS"; }
    std::string RemoteConfigLabel() const override { return "[RemoteConfig] [Firebase] "; }
    void Initialize(const ConfigMapPtr& defaults) override;
    void Fetch() override;
    void CancelFetch() override;

    bool GetBool(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    int32_t GetInt(const std::string& key) override;  // the low 32 bits of the 64-bit value
    int64_t GetLong(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    double GetDouble(const std::string& key) override;
    std::vector<uint8_t> GetBytes(const std::string& key) override;
    // Strict: throws std::invalid_argument when the text names no member (also for an unknown key).
    std::optional<int64_t> GetEnum(const std::string& key, const engine::EnumInfo& type) override;
    using IValuesGetter::GetEnum;
    ConfigMapPtr GetAllKeyValues() override;

protected:
    RemoteConfigStatus GetActualStatus() override;
    void CacheKeys() override;
    void UpdateValues() override { Activate(); }

private:
    struct CancellationSource
    {
        bool cancelled = false;
        bool done = false;
    };

    bool Knows(const std::string& key);
    void OnFetchCompleted(const vendors::NativeTask& task);
    void Activate();
    int64_t CacheExpirationSeconds() const;

    std::shared_ptr<vendors::IRemoteConfigNative> client_;
    std::set<std::string> remoteKeys_;
    bool fetchCancelled_ = false;
    std::shared_ptr<CancellationSource> source_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvel
