/*
 * Drives the native remote config client through fetch and activation, and answers value requests
 * from it. Fetch and Activate start native tasks whose continuations queue their work on the main
 * thread; a successful fetch leads to Activate, and only activation reports completion. Failures
 * at either stage go to NotifyFetchFailed. The getters first consult the set of known keys, which
 * starts with the defaults and is later replaced by the client's own list.
 */
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigService.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigSettings.h"
#include "vendors/Natives.h"
#include "vendors/remoteconfig/IRemoteConfigNative.h"

namespace tarvel
{

namespace
{

std::string StatusText(vendors::NativeFetchStatus status)
{
    switch (status)
    {
        case vendors::NativeFetchStatus::Success:
            return "Success";
        case vendors::NativeFetchStatus::Failure:
            return "Failure";
        case vendors::NativeFetchStatus::Pending:
            return "Pending";
    }
    // Reached for a number outside the enumerators, which is then logged as it is.
    return std::to_string(static_cast<int>(status));
}

std::string ReasonText(vendors::NativeFetchFailureReason reason)
{
    switch (reason)
    {
        case vendors::NativeFetchFailureReason::Invalid:
            return "Invalid";
        case vendors::NativeFetchFailureReason::Throttled:
            return "Throttled";
        case vendors::NativeFetchFailureReason::Error:
            return "Error";
    }
    return std::to_string(static_cast<int>(reason));
}

std::int64_t LocalTicks(std::int64_t utcTicks)
{
    // The offset is asked for the given moment, not for now, so a time on the other side of a
    // daylight saving change gets its own offset.
    return utcTicks + engine::Clock::Current().UtcOffsetTicks(utcTicks);
}

std::string LocalTimeText(std::int64_t utcTicks)
{
    try
    {
        return engine::DateTime(LocalTicks(utcTicks)).Format("yyyy-MM-dd HH:mm:ss");
    }
    catch (const std::exception&)
    {
        // A time that cannot be formatted is logged as raw UTC ticks, so a log line does not
        // interrupt the fetch or status handling that writes it.
        return std::to_string(utcTicks);
    }
}

}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService() : client_(vendors::Natives::RemoteConfig()) {}

FirebaseRemoteConfigService::FirebaseRemoteConfigService(IServiceLocator& serviceLocator,
                                                         std::shared_ptr<ILogger> logger,
                                                         std::shared_ptr<vendors::IRemoteConfigNative> client)
    : AbstractRemoteConfigService(serviceLocator, std::move(logger)), client_(std::move(client))
{
}

FirebaseRemoteConfigService::~FirebaseRemoteConfigService() = default;

void FirebaseRemoteConfigService::Initialize(const ConfigMapPtr& defaults)
{
    AbstractRemoteConfigService::Initialize(defaults);
    std::map<std::string, std::string> texts;
    if (defaults)
        for (const auto& [key, value] : *defaults)
        {
            // Default keys count as known from the start, so the getters can reach the client
            // before any fetch. With null defaults, the client receives an empty map.
            remoteKeys_.insert(key);
            texts[key] = value.StringValue();
        }
    client_->SetDefaultsAsync(texts);
}

int64_t FirebaseRemoteConfigService::CacheExpirationSeconds() const
{
    const std::shared_ptr<FirebaseRemoteConfigSettings> settings = FirebaseRemoteConfigSettings::Instance();
    // Without the settings asset the lifetime is 0 seconds, and the expiry time logged after
    // activation equals the fetch time.
    return settings ? settings->ExpirationTimeInSeconds() : 0;
}

void FirebaseRemoteConfigService::Fetch()
{
    // CancelFetch leaves this flag set, so it must be cleared here or the next fetch would be
    // reported as cancelled.
    fetchCancelled_ = false;
    // Each fetch has its own source, shared with its callbacks. The member keeps just the newest,
    // which is the one CancelFetch marks.
    auto source = std::make_shared<CancellationSource>();
    source_ = source;
    try
    {
        std::shared_ptr<vendors::NativeTask> task = client_->FetchAsync(CacheExpirationSeconds());
        // The weak pointer expires when the service is destroyed. The queued work checks it before
        // using this, since it may run later than that.
        std::weak_ptr<bool> alive = alive_;
        task->ContinueWith(
            [this, alive, source](const vendors::NativeTask& finished)
            {
                // The callback gets only a reference, so shared ownership is taken to keep the
                // task until the main thread has handled it.
                std::shared_ptr<vendors::NativeTask> held =
                    std::const_pointer_cast<vendors::NativeTask>(finished.shared_from_this());
                MainThreadDispatcher::Enqueue(
                    [this, alive, source, held]
                    {
                        // A cancelled fetch has already been reported by CancelFetch, so its late
                        // result is dropped here to avoid a second notice.
                        if (!alive.lock() || source->cancelled || source->done)
                            return;
                        source->done = true;
                        OnFetchCompleted(*held);
                    });
            });
    }
    catch (const std::exception& failure)
    {
        // Marks the fetch as finished, so a later CancelFetch does not report a failure for it
        // again.
        source->done = true;
        NotifyFetchFailed(ErrorType::FetchFailed,
                          std::string("Fetch was not completed, error occured ") + failure.what() + ";");
    }
}

void FirebaseRemoteConfigService::OnFetchCompleted(const vendors::NativeTask& task)
{
    const std::string label = RemoteConfigLabel();
    // This matters when fetches overlap: cancelling marks the newest source only, so an older
    // fetch still arrives here and is reported as cancelled through the flag.
    if (fetchCancelled_)
    {
        NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled");
        return;
    }
    const vendors::NativeConfigInfo info = client_->Info();
    // The task state is judged before the client's last fetch status, so a task that did not
    // complete fails whatever that status says.
    if (task.GetState() != vendors::NativeTask::State::Completed)
    {
        NotifyFetchFailed(ErrorType::FetchFailed, "Fetch was not completed, last failure reason: " +
                                                      ReasonText(info.lastFetchFailureReason));
        return;
    }
    switch (info.lastFetchStatus)
    {
        case vendors::NativeFetchStatus::Success:
            Logger().LogInfo(label + "Fetch is completed");
            // Success is not announced yet, because the fetched values must be activated first.
            Activate();
            return;
        case vendors::NativeFetchStatus::Pending:
            NotifyFetchFailed(ErrorType::FetchPending, label +
                                                           " Fetch still in pending, last failure reason: " +
                                                           ReasonText(info.lastFetchFailureReason));
            return;
        case vendors::NativeFetchStatus::Failure:
            NotifyFetchFailed(ErrorType::FetchFailed, label + " Fetch failed with reason: " +
                                                          ReasonText(info.lastFetchFailureReason));
            return;
    }
    // Reached only when the status matches none of the cases above.
    NotifyFetchFailed(ErrorType::FetchFailed, label +
                                                  " Fetch failed with unknown status, last failure reason: " +
                                                  ReasonText(info.lastFetchFailureReason));
}

// Also called by UpdateValues, so it can run without a fetch just before it. Cancellation is not
// checked here: once a fetch is done, CancelFetch no longer stops the activation.
void FirebaseRemoteConfigService::Activate()
{
    const std::string label = RemoteConfigLabel();
    try
    {
        std::shared_ptr<vendors::NativeTask> task = client_->ActivateAsync();
        std::weak_ptr<bool> alive = alive_;
        const int64_t expiration = CacheExpirationSeconds();
        task->ContinueWith(
            [this, alive, label, expiration](const vendors::NativeTask& finished)
            {
                // The state and failure text are copied out now, so unlike in Fetch the task
                // itself need not be kept for the main thread.
                const bool completed = finished.GetState() == vendors::NativeTask::State::Completed;
                const std::string failure = finished.Failure();
                MainThreadDispatcher::Enqueue(
                    [this, alive, label, expiration, completed, failure]
                    {
                        if (!alive.lock())
                            return;
                        if (!completed)
                        {
                            NotifyFetchFailed(ErrorType::ActivationFailed,
                                              label + " activation failed: Faulted " + failure);
                            return;
                        }
                        // Times are in ticks of 100 nanoseconds, 10,000,000 to the second. A
                        // lifetime of 3600 seconds therefore adds 36,000,000,000 ticks.
                        const std::int64_t fetchTime = client_->Info().fetchTimeUtcTicks;
                        Logger().LogInfo(label + "Remote data loaded and ready for use. Last fetch time " +
                                         LocalTimeText(fetchTime) + ". " + "Will expire at " +
                                         LocalTimeText(fetchTime + expiration * 10'000'000));
                        NotifyFetchCompleted();
                    });
            });
    }
    catch (const std::exception& failure)
    {
        NotifyFetchFailed(ErrorType::ActivationFailed, label + " activation failed: " + failure.what());
    }
}

void FirebaseRemoteConfigService::CancelFetch()
{
    // Set even when no fetch is running; the next Fetch clears it.
    fetchCancelled_ = true;
    if (source_ && !source_->done && !source_->cancelled)
    {
        // Marked before the notice goes out, so a second CancelFetch made from inside the notice
        // does not report again.
        source_->cancelled = true;
        NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled;");
    }
    const RemoteConfigStatus status = GetActualStatus();
    Logger().LogInfo("[RemoteConfig] actual status on cancel " + RemoteConfigStatusName(status));
}

RemoteConfigStatus FirebaseRemoteConfigService::GetActualStatus()
{
    const vendors::NativeConfigInfo info = client_->Info();
    const std::int64_t now = engine::Clock::Current().UtcNowTicks();
    const float elapsed = static_cast<float>(
        static_cast<double>(LocalTicks(now) - LocalTicks(info.fetchTimeUtcTicks)) / 10'000'000.0);
    // Flooring makes the threshold count whole seconds: 3.9 seconds becomes 3 and still passes,
    // while 4.0 does not.
    const auto seconds = static_cast<std::int64_t>(std::floor(elapsed));
    const bool hasKeys = !client_->Keys().empty();
    Logger().LogInfo(RemoteConfigLabel() + " Last fetch status " + StatusText(info.lastFetchStatus) + " " +
                     LocalTimeText(info.fetchTimeUtcTicks) + " " + ReasonText(info.lastFetchFailureReason) +
                     ", time since last fetch " + std::to_string(seconds) + ", has keys ? " +
                     (hasKeys ? "True" : "False"));
    if (seconds <= RemotesFetchThresholdSeconds &&
        info.lastFetchStatus == vendors::NativeFetchStatus::Success)
        return RemoteConfigStatus::Remotes;
    // A fetch time equal to the Unix epoch stands for "never fetched". What remains is older data,
    // or a failed or pending attempt after an earlier fetch, and counts as cached.
    if (info.fetchTimeUtcTicks == engine::DateTime::kUnixEpoch.Ticks())
        return RemoteConfigStatus::Defaults;
    return RemoteConfigStatus::Cached;
}

void FirebaseRemoteConfigService::CacheKeys()
{
    const std::vector<std::string> keys = client_->Keys();
    // The set is replaced, not merged, so a default key absent from the client's list becomes
    // unknown. An empty list leaves the earlier keys in place.
    if (!keys.empty())
        remoteKeys_ = std::set<std::string>(keys.begin(), keys.end());
}

// Gate for the typed getters: for an unknown key it logs a warning, and the caller returns its
// type's default without asking the client.
bool FirebaseRemoteConfigService::Knows(const std::string& key)
{
    if (remoteKeys_.count(key))
        return true;
    Logger().LogWarning(RemoteConfigLabel() + " Has no data for " + key + ", return type default value");
    return false;
}

bool FirebaseRemoteConfigService::GetBool(const std::string& key)
{
    return Knows(key) && client_->GetValue(key).BooleanValue();
}

std::string FirebaseRemoteConfigService::GetString(const std::string& key)
{
    return Knows(key) ? client_->GetValue(key).StringValue() : std::string();
}

int32_t FirebaseRemoteConfigService::GetInt(const std::string& key)
{
    if (!Knows(key))
        return 0;
    // Passing through unsigned types keeps just the low 32 bits: 4294967297 becomes 1, and -1
    // stays -1.
    return static_cast<int32_t>(
        static_cast<uint32_t>(static_cast<uint64_t>(client_->GetValue(key).LongValue())));
}

int64_t FirebaseRemoteConfigService::GetLong(const std::string& key)
{
    return Knows(key) ? client_->GetValue(key).LongValue() : 0;
}

float FirebaseRemoteConfigService::GetFloat(const std::string& key)
{
    // Goes through GetDouble, so the key is checked and any warning logged once.
    return static_cast<float>(GetDouble(key));
}

double FirebaseRemoteConfigService::GetDouble(const std::string& key)
{
    return Knows(key) ? client_->GetValue(key).DoubleValue() : 0.0;
}

std::vector<uint8_t> FirebaseRemoteConfigService::GetBytes(const std::string& key)
{
    return Knows(key) ? client_->GetValue(key).ByteArrayValue() : std::vector<uint8_t>();
}

std::optional<int64_t> FirebaseRemoteConfigService::GetEnum(const std::string& key,
                                                            const engine::EnumInfo& type)
{
    // Reading through GetString means an unknown key is logged before the parse decides the
    // outcome. The optional returned is never empty, because failure throws.
    const std::string text = GetString(key);
    int64_t value = 0;
    if (!type.TryParse(text, value))
        throw std::invalid_argument("Requested value '" + text + "' was not found in " + type.Name() + ".");
    return value;
}

ConfigMapPtr FirebaseRemoteConfigService::GetAllKeyValues()
{
    auto map = std::make_shared<ConfigMap>();
    // Takes what the client holds without consulting the known keys. Each call builds a new map,
    // with every value stored as text.
    for (const auto& [key, value] : client_->AllValues())
        map->emplace(key, ConfigValue(value.StringValue()));
    return map;
}

}  // namespace tarvel
