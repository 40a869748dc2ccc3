/*
 * Turns fetch results and real-time updates into status changes and events. A derived service
 * reports a fetch through NotifyFetchCompleted or NotifyFetchFailed, and both refresh the cached
 * keys and status before raising their own event. Initialize has to run earlier for real-time
 * updates to arrive, since it finds the listener that a completed fetch starts and Dispose stops.
 */
#include "sdk/remoteconfig/AbstractRemoteConfigService.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/IRemoteConfigUpdateListener.h"

namespace tarvel
{

AbstractRemoteConfigService::AbstractRemoteConfigService()
    : AbstractRemoteConfigService(Tarvel::ServiceLocator(), Tarvel::LoggerPtr())
{
}

AbstractRemoteConfigService::AbstractRemoteConfigService(IServiceLocator& serviceLocator,
                                                         std::shared_ptr<ILogger> logger)
    : serviceLocator_(&serviceLocator), logger_(logger ? std::move(logger) : Tarvel::LoggerPtr())
{
}

AbstractRemoteConfigService::~AbstractRemoteConfigService()
{
    if (updateListener_)
        updateListener_->Updated().Remove(updateSubscription_);
}

void AbstractRemoteConfigService::Initialize(const ConfigMapPtr& /*defaults*/)
{
    updateListener_ = serviceLocator_->Resolve<IRemoteConfigUpdateListener>();
    if (updateListener_)
        updateSubscription_ = updateListener_->Updated().Add([this] { OnRealtimeUpdate(); });
}

void AbstractRemoteConfigService::Dispose()
{
    if (!updateListener_)
        return;
    updateListener_->Updated().Remove(updateSubscription_);
    updateListener_->StopTracking();
}

void AbstractRemoteConfigService::SetStatus(RemoteConfigStatus status)
{
    logger_->LogInfo(RemoteConfigLabel() + " new remote service status: " + RemoteConfigStatusName(status) +
                     ", old: " + RemoteConfigStatusName(status_));
    status_ = status;
    statusChanged_.Invoke(status);
}

void AbstractRemoteConfigService::OnRealtimeUpdate()
{
    // Updates that arrive before a fetch has set a status are dropped.
    if (status_ == RemoteConfigStatus::NotInitialized)
        return;
    // Values are refreshed before either event is raised, so handlers of StatusChanged and
    // ValuesUpdated read the new ones.
    UpdateValues();
    SetStatus(RemoteConfigStatus::Remotes);
    valuesUpdated_.Invoke();
    std::string values;
    // A null map logs an empty list; entries a=1 and b=2 log as "a: 1, b: 2".
    if (ConfigMapPtr all = GetAllKeyValues())
        for (const auto& [key, value] : *all)
            values += (values.empty() ? "" : ", ") + key + ": " + value.StringValue();
    logger_->LogInfo(RemoteConfigLabel() + "Remote updated values: " + values);
}

void AbstractRemoteConfigService::NotifyFetchCompleted()
{
    if (updateListener_)
        updateListener_->StartTracking();
    // Keys come before the status, because SetStatus calls listeners at once and they may read
    // values.
    CacheKeys();
    SetStatus(GetActualStatus());
    fetched_.Invoke();
}

void AbstractRemoteConfigService::NotifyFetchFailed(ErrorType errorType, const std::string& text)
{
    // A failed fetch does not start tracking, but the status is still raised, so listeners waiting
    // for one are not left hanging.
    CacheKeys();
    SetStatus(GetActualStatus());
    fetchError_.Invoke(RemoteConfigError(errorType, text));
}

}  // namespace tarvel
