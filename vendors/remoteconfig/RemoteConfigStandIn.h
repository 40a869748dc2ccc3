// RemoteConfigStandIn: the remote-config client on the desktop and in tests. The server's table is the
// file remote_config.json in the data folder (missing or unreadable: the fetch fails) or a table a test
// sets; activated values and the fetch record persist in remote_config_cache.json, so a later start can
// serve cached values. Tests script each fetch's outcome and raise config updates from another thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vendors/CallLog.h"
#include "vendors/remoteconfig/IRemoteConfigNative.h"

namespace vendors
{

class RemoteConfigStandIn : public IRemoteConfigNative
{
public:
    enum class FetchOutcome
    {
        Serve,      // the server table (a fetch within the cache expiration is served from the cache)
        Fail,       // status Failure, reason Error, the task faults
        Throttled,  // status Failure, reason Throttled, the task faults
        Pending,    // status Pending, the task completes
        Throw,      // FetchAsync throws
        Hang,       // the task runs until CompleteHungFetch
    };
    enum class PrefixQuery
    {
        Answer,
        MissingObject,
        OtherFailure,
    };

    RemoteConfigStandIn();  // in memory, server table empty
    explicit RemoteConfigStandIn(std::filesystem::path dataFolder);

    NativeConfigInfo Info() override;
    std::vector<std::string> Keys() override;
    std::map<std::string, NativeConfigValue> AllValues() override;
    NativeConfigValue GetValue(const std::string& key) override;
    std::vector<std::string> GetKeysByPrefix(const std::string& prefix) override;
    std::shared_ptr<NativeTask> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) override;
    std::shared_ptr<NativeTask> FetchAsync(std::int64_t cacheExpirationSeconds) override;
    std::shared_ptr<NativeTask> ActivateAsync() override;
    int AddConfigUpdateListener(UpdateCallback callback) override;
    void RemoveConfigUpdateListener(int handle) override;

    // Test controls.
    void SetServerValues(std::map<std::string, std::string> values);
    void SetFetchOutcome(FetchOutcome outcome);
    void SetActivationFails(bool fails);
    void SetPrefixQuery(PrefixQuery query);
    void CompleteHungFetch();  // the hung fetch succeeds with the server table
    // The server table changes and the listeners hear of it, on a new thread (joined) or this one.
    void RaiseConfigUpdate(int errorCode, const std::vector<std::string>& keys, bool onOtherThread = true);
    bool HasUpdateListener() const;

    // "SetDefaultsAsync", "FetchAsync(<s>)", "ActivateAsync", "AddConfigUpdateListener", ...
    CallLog& Calls() { return calls_; }

private:
    std::optional<std::map<std::string, std::string>> ReadServer();
    void ServeLocked(const std::map<std::string, std::string>& values);
    void Load();
    void SaveLocked() const;

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> dataFolder_;
    std::map<std::string, std::string> server_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> activated_;
    std::optional<std::map<std::string, std::string>> fetched_;  // waiting for activation
    NativeConfigInfo info_;
    FetchOutcome outcome_ = FetchOutcome::Serve;
    bool activationFails_ = false;
    PrefixQuery prefixQuery_ = PrefixQuery::Answer;
    std::shared_ptr<NativeTask> hung_;
    std::map<int, UpdateCallback> listeners_;
    int nextListener_ = 0;
    CallLog calls_;
};

}  // namespace vendors
