// IOrvanta: what the routing core asks of the in-house analytics service besides sending events (it is also
// an IAnalytics).
#pragma once

#include <string_view>

namespace tarvel
{

class IOrvanta
{
public:
    virtual ~IOrvanta() = default;
    virtual void SetAppsFlyerId(std::string_view userId) = 0;
    virtual void SetFirebaseId(std::string_view userId) = 0;
};

}  // namespace tarvel
