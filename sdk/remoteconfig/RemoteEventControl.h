// RemoteEventControl: turns FilterData's JSON texts into event filters and installs them into
// AnalyticsFilter: the defaults at once, the remote values from full initialisation on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace tarvel
{

class EventFilter;
class FilterData;
class IRemoteConfig;
class IServiceLocator;

class RemoteEventControl
{
public:
    explicit RemoteEventControl(IServiceLocator& serviceLocator);
    ~RemoteEventControl();
    RemoteEventControl(const RemoteEventControl&) = delete;
    RemoteEventControl& operator=(const RemoteEventControl&) = delete;

    // None for empty text, text that is not the record's JSON (logged), or a record without the list.
    static std::shared_ptr<EventFilter> Make(std::string_view label, const std::string& text);
    static void Apply(const FilterData& data);

private:
    void OnRemotesInitialized();

    IServiceLocator* serviceLocator_;
    std::shared_ptr<IRemoteConfig> remoteConfig_;
    std::shared_ptr<FilterData> filterData_;
    engine::ListenerId updateSubscription_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvel
