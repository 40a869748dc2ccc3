/*
 * Values move through three tables: a fetch fills fetched_, activation moves that into activated_,
 * and reads lay activated_ over defaults_. One mutex guards this state. Methods ending in Locked
 * expect the caller to hold it, while Keys and ReadServer must be called without it because they
 * can lock it themselves. The cache file holds the activated table and the fetch record, not the
 * defaults or values still waiting for activation.
 */
#include "vendors/remoteconfig/RemoteConfigStandIn.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "vendors/remoteconfig/NativeObjectMissingError.h"

namespace vendors
{

namespace
{

constexpr const char* kServerFile = "remote_config.json";
constexpr const char* kCacheFile = "remote_config_cache.json";
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A JSON string is taken without its quotes; other values become their JSON text, so 5 gives "5",
// true gives "true" and an object its compact form.
std::string Text(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

RemoteConfigStandIn::RemoteConfigStandIn() = default;

RemoteConfigStandIn::RemoteConfigStandIn(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder))
{
    // No lock is needed, as no other thread can know the object during construction.
    Load();
}

NativeConfigInfo RemoteConfigStandIn::Info()
{
    std::lock_guard lock(mutex_);
    return info_;
}

std::vector<std::string> RemoteConfigStandIn::Keys()
{
    std::lock_guard lock(mutex_);
    // Merging in a map lists a key once even when both tables hold it, and in sorted order.
    std::map<std::string, std::string> merged = defaults_;
    for (const auto& [key, value] : activated_)
        merged[key] = value;
    std::vector<std::string> keys;
    for (const auto& [key, value] : merged)
        keys.push_back(key);
    return keys;
}

std::map<std::string, NativeConfigValue> RemoteConfigStandIn::AllValues()
{
    std::lock_guard lock(mutex_);
    std::map<std::string, NativeConfigValue> all;
    for (const auto& [key, value] : defaults_)
        all[key] = NativeConfigValue{value};
    // Activated values go in second so that they overwrite defaults of the same key.
    for (const auto& [key, value] : activated_)
        all[key] = NativeConfigValue{value};
    return all;
}

NativeConfigValue RemoteConfigStandIn::GetValue(const std::string& key)
{
    std::lock_guard lock(mutex_);
    // An activated value wins even when its text is empty; the default is used only when the key
    // was not activated.
    if (auto it = activated_.find(key); it != activated_.end())
        return {it->second};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second};
    return {};
}

std::vector<std::string> RemoteConfigStandIn::GetKeysByPrefix(const std::string& prefix)
{
    calls_.Record("GetKeysByPrefix(" + prefix + ")");
    // The setting is copied and the lock released before Keys is called, which would otherwise
    // deadlock on the same mutex.
    PrefixQuery query;
    {
        std::lock_guard lock(mutex_);
        query = prefixQuery_;
    }
    if (query == PrefixQuery::MissingObject)
        throw NativeObjectMissingError("no config object");
    if (query == PrefixQuery::OtherFailure)
        throw std::runtime_error("prefix query failed");
    std::vector<std::string> keys;
    for (const std::string& key : Keys())
        if (key.starts_with(prefix))
            keys.push_back(key);
    return keys;
}

std::shared_ptr<NativeTask> RemoteConfigStandIn::SetDefaultsAsync(
    const std::map<std::string, std::string>& defaults)
{
    calls_.Record("SetDefaultsAsync");
    std::lock_guard lock(mutex_);
    // The new defaults replace the old table as a whole; keys missing from it are gone.
    defaults_ = defaults;
    return NativeTask::Done();
}

// An empty result means the server is unreachable, while an empty table is a valid answer. With a
// data folder the file is read anew on each call, so an edit shows at the next real fetch, and the
// table from SetServerValues is not consulted.
std::optional<std::map<std::string, std::string>> RemoteConfigStandIn::ReadServer()
{
    if (!dataFolder_)
    {
        std::lock_guard lock(mutex_);
        return server_;
    }
    std::ifstream file(*dataFolder_ / kServerFile);
    if (!file)
        return std::nullopt;
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        // Valid JSON that is not an object, such as a list, has no keys to serve and counts as
        // unreachable too.
        if (!json.is_object())
            return std::nullopt;
        std::map<std::string, std::string> values;
        for (const auto& [key, value] : json.items())
            values[key] = Text(value);
        return values;
    }
    catch (const nlohmann::json::exception& failure)
    {
        engine::Log::Warning(std::string("remote config stand-in: ") + kServerFile +
                             " is not valid JSON: " + failure.what());
        return std::nullopt;
    }
}

// The caller holds mutex_. The values replace any earlier ones not yet activated, and readers do
// not see them until ActivateAsync.
void RemoteConfigStandIn::ServeLocked(const std::map<std::string, std::string>& values)
{
    fetched_ = values;
    info_.fetchTimeUtcTicks = engine::Clock::Current().UtcNowTicks();
    info_.lastFetchStatus = NativeFetchStatus::Success;
    info_.lastFetchFailureReason = NativeFetchFailureReason::Invalid;
    SaveLocked();
}

std::shared_ptr<NativeTask> RemoteConfigStandIn::FetchAsync(std::int64_t cacheExpirationSeconds)
{
    calls_.Record("FetchAsync(" + std::to_string(cacheExpirationSeconds) + ")");
    // The scripted outcome is copied out first because the branches below take the lock again.
    FetchOutcome outcome;
    {
        std::lock_guard lock(mutex_);
        outcome = outcome_;
    }
    switch (outcome)
    {
        case FetchOutcome::Throw:
            throw std::runtime_error("fetch could not start");
        case FetchOutcome::Hang:
        {
            std::lock_guard lock(mutex_);
            hung_ = std::make_shared<NativeTask>();
            return hung_;
        }
        case FetchOutcome::Pending:
        {
            std::lock_guard lock(mutex_);
            // The fetch time stays as it was. Since the status is no longer Success, the next
            // served fetch asks the server whatever the cache expiration.
            info_.lastFetchStatus = NativeFetchStatus::Pending;
            SaveLocked();
            return NativeTask::Done();
        }
        case FetchOutcome::Fail:
        case FetchOutcome::Throttled:
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = NativeFetchStatus::Failure;
            info_.lastFetchFailureReason = outcome == FetchOutcome::Fail
                                               ? NativeFetchFailureReason::Error
                                               : NativeFetchFailureReason::Throttled;
            SaveLocked();
            return NativeTask::Failed(outcome == FetchOutcome::Fail ? "fetch failed" : "fetch throttled");
        }
        case FetchOutcome::Serve:
            break;
    }
    {
        std::lock_guard lock(mutex_);
        // A fetch 30 seconds ago has an age of 300,000,000 ticks; with an expiration of 60 seconds
        // the limit is 600,000,000, so the server is not read. An expiration of 0 always reads it.
        // A negative age, after the clock was set back, does not count as fresh.
        const std::int64_t age = engine::Clock::Current().UtcNowTicks() - info_.fetchTimeUtcTicks;
        const bool fresh = info_.lastFetchStatus == NativeFetchStatus::Success &&
                           info_.fetchTimeUtcTicks != NativeConfigInfo{}.fetchTimeUtcTicks && age >= 0 &&
                           age < cacheExpirationSeconds * kTicksPerSecond;
        if (fresh)
            return NativeTask::Done();
    }
    // ReadServer runs without the lock, which it takes itself for the in-memory table.
    const std::optional<std::map<std::string, std::string>> values = ReadServer();
    std::lock_guard lock(mutex_);
    if (!values)
    {
        // Only the status and reason change: the time of the last success and any values awaiting
        // activation are kept.
        info_.lastFetchStatus = NativeFetchStatus::Failure;
        info_.lastFetchFailureReason = NativeFetchFailureReason::Error;
        SaveLocked();
        return NativeTask::Failed("the server could not be reached");
    }
    ServeLocked(*values);
    return NativeTask::Done();
}

void RemoteConfigStandIn::CompleteHungFetch()
{
    std::shared_ptr<NativeTask> task;
    const std::optional<std::map<std::string, std::string>> values = ReadServer();
    {
        std::lock_guard lock(mutex_);
        // The task is taken out under the lock but completed after it, once the values are stored,
        // so its continuation can call ActivateAsync without deadlock and find them. With no hung
        // fetch the task is null and only the values are served.
        task = std::move(hung_);
        if (values)
            ServeLocked(*values);
    }
    if (task)
        task->Complete();
}

std::shared_ptr<NativeTask> RemoteConfigStandIn::ActivateAsync()
{
    calls_.Record("ActivateAsync");
    std::lock_guard lock(mutex_);
    // A failed activation keeps fetched_, so a later attempt can still use it.
    if (activationFails_)
        return NativeTask::Failed("activation failed");
    // With nothing waiting, activation completes and leaves the current values alone. Otherwise
    // the whole table is replaced, so a key the server dropped falls back to its default.
    if (fetched_)
    {
        activated_ = std::move(*fetched_);
        fetched_.reset();
        SaveLocked();
    }
    return NativeTask::Done();
}

int RemoteConfigStandIn::AddConfigUpdateListener(UpdateCallback callback)
{
    calls_.Record("AddConfigUpdateListener");
    std::lock_guard lock(mutex_);
    // Handles count up from 1, and a removed one is not given out again.
    listeners_[++nextListener_] = std::move(callback);
    return nextListener_;
}

void RemoteConfigStandIn::RemoveConfigUpdateListener(int handle)
{
    calls_.Record("RemoveConfigUpdateListener");
    std::lock_guard lock(mutex_);
    listeners_.erase(handle);
}

bool RemoteConfigStandIn::HasUpdateListener() const
{
    std::lock_guard lock(mutex_);
    return !listeners_.empty();
}

void RemoteConfigStandIn::SetServerValues(std::map<std::string, std::string> values)
{
    std::lock_guard lock(mutex_);
    server_ = std::move(values);
}

void RemoteConfigStandIn::SetFetchOutcome(FetchOutcome outcome)
{
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
}

void RemoteConfigStandIn::SetActivationFails(bool fails)
{
    std::lock_guard lock(mutex_);
    activationFails_ = fails;
}

void RemoteConfigStandIn::SetPrefixQuery(PrefixQuery query)
{
    std::lock_guard lock(mutex_);
    prefixQuery_ = query;
}

void RemoteConfigStandIn::RaiseConfigUpdate(int errorCode, const std::vector<std::string>& keys,
                                            bool onOtherThread)
{
    // An update with an error leaves the values untouched, but the listeners still hear of it.
    // Otherwise the new values are stored first, so a listener can activate them at once.
    if (errorCode == 0)
    {
        const std::optional<std::map<std::string, std::string>> values = ReadServer();
        std::lock_guard lock(mutex_);
        if (values)
            ServeLocked(*values);
    }
    // The callbacks are copied so that they run without the lock and may add or remove listeners
    // or read values. One removed during this round is still called from the copy.
    std::vector<UpdateCallback> callbacks;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [handle, callback] : listeners_)
            callbacks.push_back(callback);
    }
    auto raise = [callbacks, errorCode, keys]
    {
        for (const UpdateCallback& callback : callbacks)
            callback(errorCode, keys);
    };
    // The join means that the callbacks have returned, on either path, before this method does.
    if (onOtherThread)
        std::thread(raise).join();
    else
        raise();
}

// Needs dataFolder_ to be set, so only the constructor that takes a folder calls it. A missing
// cache is a normal first start and leaves the initial state.
void RemoteConfigStandIn::Load()
{
    std::ifstream file(*dataFolder_ / kCacheFile);
    if (!file)
        return;
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        info_.fetchTimeUtcTicks = json.at("fetchTime").get<std::int64_t>();
        info_.lastFetchStatus = static_cast<NativeFetchStatus>(json.at("lastFetchStatus").get<int>());
        info_.lastFetchFailureReason =
            static_cast<NativeFetchFailureReason>(json.at("lastFetchFailureReason").get<int>());
        for (const auto& [key, value] : json.at("activated").items())
            activated_[key] = Text(value);
    }
    catch (const nlohmann::json::exception& failure)
    {
        engine::Log::Warning(
            std::string("remote config stand-in: the cache is unreadable and starts empty: ") +
            failure.what());
        // The failure can come halfway, for example when "activated" is missing after the fetch
        // record was read, so both parts are reset together.
        info_ = NativeConfigInfo{};
        activated_.clear();
    }
}

// The caller holds mutex_. Without a data folder nothing is written.
void RemoteConfigStandIn::SaveLocked() const
{
    if (!dataFolder_)
        return;
    nlohmann::json json;
    json["fetchTime"] = info_.fetchTimeUtcTicks;
    json["lastFetchStatus"] = static_cast<int>(info_.lastFetchStatus);
    json["lastFetchFailureReason"] = static_cast<int>(info_.lastFetchFailureReason);
    // The object is created even when no value is activated, because Load requires the key and
    // would otherwise discard the fetch record.
    json["activated"] = nlohmann::json::object();
    for (const auto& [key, value] : activated_)
        json["activated"][key] = value;
    // Written aside and renamed, so a crash leaves the old cache or the new one.
    const std::filesystem::path target = *dataFolder_ / kCacheFile;
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(2);
        if (!out)
            return;
    }
    // Passing an error code keeps a failed rename from throwing: the old cache then stays, and the
    // values in memory are unaffected.
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
}

}  // namespace vendors
