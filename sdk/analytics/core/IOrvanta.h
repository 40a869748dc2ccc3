// IOrvanta: what the routing core asks of the in-house analytics service besides sending events (it is also
// an IAnalytics).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarvel
{

class IOrvanta
{
public:
    virtual ~IOrvanta() = default;
    virtual void ForceSendEvents() = 0;
    // evt: the remote service's abbreviation ("FBS"); properties: test name -> group.
    virtual void SetAbProperties(std::string_view evt,
                                 const std::map<std::string, std::string>& properties) = 0;
    virtual void RemoveAbProperties() = 0;
    virtual void SetAppsFlyerId(std::string_view userId) = 0;
    virtual void SetFirebaseId(std::string_view userId) = 0;
};

}  // namespace tarvel
