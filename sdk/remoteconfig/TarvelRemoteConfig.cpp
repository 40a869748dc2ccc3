/*
 * Answers typed lookups from a table that starts as the defaults and is replaced by the service's
 * values when the service reports a status. Initialize fills the table, subscribes to the service,
 * binds the data objects and then fetches. From there a status runs through
 * OnServiceStatusChanged, which refreshes the table and rebinds the objects before it tells any
 * listener, so listeners read new values. A lock freezes the table and its status, while the
 * service's events still pass through.
 */
#include "sdk/remoteconfig/TarvelRemoteConfig.h"

#include <exception>
#include <typeinfo>

#include "engine/base/Utf16.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/container/TypeKey.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"
#include "sdk/remoteconfig/IRemoteConfigDefaults.h"
#include "sdk/remoteconfig/IRemoteConfigService.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

namespace tarvel
{

namespace
{

constexpr const char* kLabel = "[RemoteConfig] ";
constexpr size_t kLogChunkLimit = 990;

// The log line limit is counted as the platform counts text: in UTF-16 units.
size_t Utf16Length(const std::string& text)
{
    // A character outside the basic plane takes four UTF-8 bytes but counts as two units here.
    return engine::Utf16::FromUtf8(text).size();
}

}  // namespace

TarvelRemoteConfig::TarvelRemoteConfig()
    : TarvelRemoteConfig(Tarvel::ServiceLocator(), Tarvel::LoggerPtr(), RemoteConfigDefaults::Instance())
{
}

// A null logger is replaced by the facade's. Null defaults are allowed and act as an empty table,
// which Initialize and Find both check for.
TarvelRemoteConfig::TarvelRemoteConfig(IServiceLocator& serviceLocator, std::shared_ptr<ILogger> logger,
                                       std::shared_ptr<const IRemoteConfigDefaults> defaults)
    : serviceLocator_(&serviceLocator),
      logger_(logger ? std::move(logger) : Tarvel::LoggerPtr()),
      defaults_(std::move(defaults))
{
}

TarvelRemoteConfig::~TarvelRemoteConfig()
{
    // The four listeners capture this, so they must not stay on a service that outlives this
    // object. The indexes follow the order of the list in SetUpService; the vector is empty when
    // no service was found.
    if (service_ && serviceSubscriptions_.size() == 4)
    {
        service_->StatusChanged().Remove(serviceSubscriptions_[0]);
        service_->ValuesUpdated().Remove(serviceSubscriptions_[1]);
        service_->FetchError().Remove(serviceSubscriptions_[2]);
        service_->Fetched().Remove(serviceSubscriptions_[3]);
    }
}

std::string TarvelRemoteConfig::ServiceLabel() const
{
    return service_ ? service_->RemoteConfigLabel() : kLabel;
}

void TarvelRemoteConfig::Initialize()
{
    // May come back null; the reports are then skipped, and the rest works as usual.
    analytics_ = serviceLocator_->Resolve<IRemoteConfigAnalyticsService>();
    ConfigMapPtr defaults = defaults_ ? defaults_->GetDefaults() : std::make_shared<const ConfigMap>();
    // Saved before the service is set up, so that a status raised inside the service's own
    // Initialize replaces the defaults instead of being overwritten by them.
    cache_.SaveCache(RemoteConfigStatus::Defaults, defaults);
    SetUpService(defaults);

    for (const std::shared_ptr<IRemoteConfigData>& data : serviceLocator_->ResolveMany<IRemoteConfigData>())
    {
        allData_.push_back(data);
        if (!data->IsPermanent())
            updatableData_.push_back(data);
        // Binds from what the table holds now, which is the defaults unless a status has already
        // arrived. The object therefore has usable values before the fetch is started.
        Bind(*data);
        data->UpdateNotify();
    }

    Fetch();
    // The flag goes up before the event, so a listener that calls InvokeOnServiceInitialized from
    // inside it is answered at once instead of being added to an event that is already firing.
    isServiceInitialized_ = true;
    serviceInitialized_.Invoke();

    // Without a service no status ever arrives: whoever waits on one hears the defaults once.
    if (!service_)
    {
        isFullyInitialized_ = true;
        fullyInitialized_.Invoke();
        statusChanged_.Invoke(RemoteConfigStatus::Defaults);
    }
}

void TarvelRemoteConfig::SetUpService(const ConfigMapPtr& defaults)
{
    service_ = serviceLocator_->Resolve<IRemoteConfigService>();
    if (!service_)
    {
        logger_->LogError(std::string(kLabel) + "No remote config service is bound; the defaults are used");
        return;
    }
    const IRemoteConfigService& service = *service_;
    logger_->LogInfo(service.RemoteConfigLabel() + " RemoteConfig service is " +
                     TypeKey::ShortNameOf(typeid(service)));
    // Keep this order in step with the destructor, which removes the listeners by index.
    serviceSubscriptions_ = {
        service_->StatusChanged().Add([this](RemoteConfigStatus status) { OnServiceStatusChanged(status); }),
        service_->ValuesUpdated().Add(
            [this]
            {
                if (analytics_)
                    analytics_->SendRemotesUpdate(service_->ServiceName(), ServiceValues());
            }),
        service_->FetchError().Add(
            [this](const RemoteConfigError& error)
            {
                error_.Invoke(error);
                if (analytics_)
                    analytics_->SendRemotesResponseError(service_->ServiceName(), error.Log());
            }),
        service_->Fetched().Add(
            [this]
            {
                if (analytics_)
                    analytics_->SendRemotesResponse(service_->ServiceName(), ServiceValues());
            }),
    };
    // Comes after the subscriptions, so that events raised during this call are heard.
    service_->Initialize(defaults);
    if (analytics_)
        analytics_->SendRemotesRequested(service_->ServiceName());
}

// Reads the service's own map, not the table, so the reports carry the service's values even while
// the table is locked. A null map gives an empty report. The callers are the service's listeners,
// so service_ is set here.
IRemoteConfigAnalytics::Parameters TarvelRemoteConfig::ServiceValues() const
{
    IRemoteConfigAnalytics::Parameters values;
    if (ConfigMapPtr all = service_->GetAllKeyValues())
        for (const auto& [key, value] : *all)
            values[key] = value.StringValue();
    return values;
}

// A failed fetch is logged and goes no further: Initialize still raises its event, and the table
// keeps the values it had.
void TarvelRemoteConfig::Fetch()
{
    if (!service_)
        return;
    try
    {
        service_->Fetch();
    }
    catch (const std::exception& failure)
    {
        logger_->LogError(ServiceLabel() + " Fetch failed: " + failure.what());
    }
}

// The first status, whatever it is, counts as full initialisation. Table, rebinding and log come
// first, then fullyInitialized_ once, then statusChanged_, so a callback waiting on either one
// finds the data objects already bound.
void TarvelRemoteConfig::OnServiceStatusChanged(RemoteConfigStatus status)
{
    logger_->LogInfo(ServiceLabel() + " React to new Remote service status " +
                     RemoteConfigStatusName(status));
    UpdateCache();
    LogAllKeyValues();
    if (!isFullyInitialized_)
    {
        isFullyInitialized_ = true;
        fullyInitialized_.Invoke();
    }
    statusChanged_.Invoke(status);
}

IRemoteConfig& TarvelRemoteConfig::UpdateCache()
{
    // While the table is locked, SaveCache drops both the status and the map, but Rebind still
    // runs and writes the frozen values again. A null map from the service becomes an empty table.
    if (service_)
        cache_.SaveCache(service_->Status(), service_->GetAllKeyValues());
    Rebind();
    return *this;
}

// Permanent data objects take part in the first update only. They are bound once in Initialize and
// once here, and then keep those values, while the others follow each later update.
void TarvelRemoteConfig::Rebind()
{
    // Copied: a listener of UpdateNotify may resolve more data objects.
    const std::vector<std::shared_ptr<IRemoteConfigData>> targets =
        isFirstUpdate_ ? allData_ : updatableData_;
    for (const std::shared_ptr<IRemoteConfigData>& data : targets)
    {
        Bind(*data);
        data->UpdateNotify();
    }
    isFirstUpdate_ = false;
}

void TarvelRemoteConfig::Bind(IRemoteConfigData& data)
{
    for (RemoteField& field : data.Fields())
    {
        // Caught field by field: the getter throws before the assignment, so a value that cannot
        // be converted leaves its field as it was, and the remaining fields are still bound.
        try
        {
            std::visit(
                [&](auto* target)
                {
                    using Field = std::remove_pointer_t<decltype(target)>;
                    if constexpr (std::is_same_v<Field, std::string>)
                        *target = GetString(field.key);
                    else if constexpr (std::is_same_v<Field, int32_t>)
                        *target = GetInt(field.key);
                    else if constexpr (std::is_same_v<Field, int64_t>)
                        *target = GetLong(field.key);
                    else if constexpr (std::is_same_v<Field, bool>)
                        *target = GetBool(field.key);
                    else if constexpr (std::is_same_v<Field, float>)
                        *target = GetFloat(field.key);
                    else if constexpr (std::is_same_v<Field, double>)
                        *target = GetDouble(field.key);
                },
                field.target);
        }
        catch (const std::exception& failure)
        {
            logger_->LogError("Error during " + data.ClassName() + " update  on field " + field.name + ": " +
                              failure.what());
        }
    }
}

IRemoteConfig& TarvelRemoteConfig::StopFetch()
{
    if (service_)
        service_->CancelFetch();
    return *this;
}

// From here the getters, Status and the data objects stay on the present values until
// CheckForUpdates lifts the lock. Fetches and status events are not stopped.
IRemoteConfig& TarvelRemoteConfig::LockStatus()
{
    cache_.SetLock(true);
    return *this;
}

void TarvelRemoteConfig::CheckForUpdates()
{
    if (service_ && analytics_)
        analytics_->SendRemotesRequested(service_->ServiceName());
    // The lock must be lifted before the fetch, or SaveCache would ignore the values that the
    // fetch brings.
    cache_.SetLock(false);
    Fetch();
}

void TarvelRemoteConfig::LogAllKeyValues()
{
    // Leaves before any text is built when the logger is set above Info.
    if (logger_->LogLevel() > LogLevel::Info)
        return;
    const std::string header =
        ServiceLabel() + " Current values for " + RemoteConfigStatusName(cache_.Status()) + " status:";
    std::string buffer = header;
    int part = 1;
    for (const auto& [key, value] : *cache_.KeyValues())
    {
        buffer += "\n";
        // Tested before the entry is appended. With 900 units in the buffer, a value of 100 makes
        // 1000, over 990, so the buffer is logged and the entry opens the next part. One value is
        // never split, however long it is.
        if (Utf16Length(buffer) + Utf16Length(value.StringValue()) > kLogChunkLimit)
        {
            logger_->LogInfo(buffer + "\n...");
            ++part;
            buffer = "... " + header + " part " + std::to_string(part) + "\n";
        }
        buffer += key + ": " + value.StringValue();
    }
    logger_->LogInfo(buffer);
}

// The status is read when the callback runs, not when it is registered. A late caller is answered
// at once with the present status; an early one gets the status saved just before
// fullyInitialized_ fires.
void TarvelRemoteConfig::InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> callback)
{
    if (!callback)
        return;
    if (isFullyInitialized_)
    {
        callback(cache_.Status());
        return;
    }
    fullyInitialized_.Add([this, callback = std::move(callback)] { callback(cache_.Status()); });
}

void TarvelRemoteConfig::InvokeOnFullyInitialized(std::function<void()> callback)
{
    if (!callback)
        return;
    if (isFullyInitialized_)
        callback();
    else
        fullyInitialized_.Add(std::move(callback));
}

void TarvelRemoteConfig::InvokeOnServiceInitialized(std::function<void()> callback)
{
    if (!callback)
        return;
    if (isServiceInitialized_)
        callback();
    else
        serviceInitialized_.Add(std::move(callback));
}

// Returns null for a missing key. The pointer leads into the current table and is good only until
// the next SaveCache replaces it, so the getters read it at once and don't keep it.
const ConfigValue* TarvelRemoteConfig::Find(const std::string& key) const
{
    const ConfigMap* table = cache_.KeyValues().get();
    if (cache_.Status() == RemoteConfigStatus::NotInitialized)
    {
        // The defaults are fetched on the first early lookup and kept, which also keeps alive the
        // map that the returned pointer leads into.
        if (!earlyDefaults_)
            earlyDefaults_ = defaults_ ? defaults_->GetDefaults() : std::make_shared<const ConfigMap>();
        table = earlyDefaults_.get();
    }
    auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

bool TarvelRemoteConfig::WarnMissing(const std::string& key) const
{
    if (service_)
        return false;
    logger_->LogWarning(std::string(kLabel) + " Has no data for " + key + ", return type default value");
    return true;
}

bool TarvelRemoteConfig::GetBool(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->BoolValue();
    logger_->LogWarning(key + "  was not in bool type using direct from service");
    // WarnMissing must be asked first: it is true exactly when service_ is null, so the right-hand
    // call is reached only with a service. The other getters rely on the same order.
    return WarnMissing(key) ? false : service_->GetBool(key);
}

std::string TarvelRemoteConfig::GetString(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->StringValue();
    return WarnMissing(key) ? std::string() : service_->GetString(key);
}

int32_t TarvelRemoteConfig::GetInt(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->IntValue();
    return WarnMissing(key) ? 0 : service_->GetInt(key);
}

int64_t TarvelRemoteConfig::GetLong(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->LongValue();
    return WarnMissing(key) ? 0 : service_->GetLong(key);
}

float TarvelRemoteConfig::GetFloat(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->FloatValue();
    logger_->LogWarning(key + "  was not in float type using direct from service");
    return WarnMissing(key) ? 0.0f : service_->GetFloat(key);
}

double TarvelRemoteConfig::GetDouble(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->DoubleValue();
    return WarnMissing(key) ? 0.0 : service_->GetDouble(key);
}

std::vector<uint8_t> TarvelRemoteConfig::GetBytes(const std::string& key)
{
    if (const ConfigValue* value = Find(key))
        return value->BytesValue();
    return WarnMissing(key) ? std::vector<uint8_t>() : service_->GetBytes(key);
}

// Gives no value when the key is missing and there is no service, so callers can tell that from an
// enum value of zero.
std::optional<int64_t> TarvelRemoteConfig::GetEnum(const std::string& key, const engine::EnumInfo& type)
{
    if (const ConfigValue* value = Find(key))
        return value->GetEnum(type);
    return WarnMissing(key) ? std::nullopt : service_->GetEnum(key, type);
}

}  // namespace tarvel
