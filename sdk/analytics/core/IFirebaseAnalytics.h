// IFirebaseAnalytics: the analytics instance id of the Firebase service, delivered asynchronously.
#pragma once

#include <functional>
#include <string>

namespace tarvel
{

class IFirebaseAnalytics
{
public:
    virtual ~IFirebaseAnalytics() = default;
    virtual void GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) = 0;
};

}  // namespace tarvel
