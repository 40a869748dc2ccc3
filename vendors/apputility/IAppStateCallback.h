// IAppStateCallback: what the native app-state listener calls, on a thread of its own choosing.
#pragma once

namespace vendors
{

class IAppStateCallback
{
public:
    virtual ~IAppStateCallback() = default;
    virtual void OnForeground() = 0;  // "onForeground"
    virtual void OnBackground() = 0;  // "onBackground"
};

}  // namespace vendors
