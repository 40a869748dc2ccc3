/*
 * Turns the blocklist texts of FilterData into analytics filters: first from the values present at
 * construction, again once remote config is fully initialised, and from then on at each update of
 * the data. Every pass replaces all four filters through the static setters of AnalyticsFilter.
 */
#include "sdk/remoteconfig/RemoteEventControl.h"

#include <stdexcept>

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/EventFilter.h"
#include "sdk/remoteconfig/FilterData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace tarvel
{

RemoteEventControl::RemoteEventControl(IServiceLocator& serviceLocator) : serviceLocator_(&serviceLocator)
{
    if (std::shared_ptr<FilterData> data = serviceLocator_->Resolve<FilterData>())
        Apply(*data);
    remoteConfig_ = serviceLocator_->Resolve<IRemoteConfig>();
    if (remoteConfig_)
    {
        // The callback may run long after this call and is not withdrawn in the destructor. It
        // therefore holds a weak reference, and once this object is gone lock() fails and "this"
        // is not touched.
        std::weak_ptr<bool> alive = alive_;
        remoteConfig_->InvokeOnFullyInitialized(
            [this, alive]
            {
                if (alive.lock())
                    OnRemotesInitialized();
            });
    }
}

RemoteEventControl::~RemoteEventControl()
{
    // filterData_ is set only in OnRemotesInitialized, so while it is null there is no
    // subscription to remove.
    if (filterData_)
        filterData_->Updated().Remove(updateSubscription_);
}

void RemoteEventControl::OnRemotesInitialized()
{
    filterData_ = serviceLocator_->Resolve<FilterData>();
    if (!filterData_)
        return;
    // The current values are applied before subscribing, because the event reports only later
    // updates.
    Apply(*filterData_);
    updateSubscription_ = filterData_->Updated().Add([](FilterData& data) { Apply(data); });
}

void RemoteEventControl::Apply(const FilterData& data)
{
    AnalyticsFilter::SetOrvantaFilter(Make("Orv", data.OrvantaFilter));
    AnalyticsFilter::SetAppMetricaAnalyticsFilter(Make("AM", data.AppMetricaAnalyticsFilter));
    AnalyticsFilter::SetFirebaseAnalyticsFilter(Make("FBS", data.FirebaseAnalyticsFilter));
    AnalyticsFilter::SetAppsFlyerAnalyticsFilter(Make("AF", data.AppsFlyerAnalyticsFilter));
}

std::shared_ptr<EventFilter> RemoteEventControl::Make(std::string_view label, const std::string& text)
{
    // Null is returned for an empty text, for one that does not parse and for an object without
    // the list, so a filter made here always has a config.
    if (text.empty())
        return nullptr;
    std::optional<EventConfig> config;
    try
    {
        config = EventConfig::FromJson(text);
    }
    catch (const std::exception& failure)
    {
        Tarvel::Logger().LogError("Error during " + text + " parsing. Please check filter's json format.\n" +
                                  failure.what());
        return nullptr;
    }
    if (!config)
        return nullptr;
    std::string names;
    for (const std::string& name : config->BlockedEvents())
        names += " " + name + ";";
    Tarvel::Logger().LogInfo("Set filter for " + std::string(label) + " from " + text + " with events " +
                             names);
    // The config is moved away here, so the log text has to be built from it first.
    return std::make_shared<EventFilter>(std::move(config));
}

}  // namespace tarvel
