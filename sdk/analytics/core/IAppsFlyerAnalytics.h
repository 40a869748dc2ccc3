// IAppsFlyerAnalytics: the attribution service's user id, which the in-house service is told of.
#pragma once

#include <string>

namespace tarvel
{

class IAppsFlyerAnalytics
{
public:
    virtual ~IAppsFlyerAnalytics() = default;
    virtual std::string GetUserId() const = 0;
};

}  // namespace tarvel
