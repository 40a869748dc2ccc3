// IAppStateListenerNative: the native app-state listener, which reports foreground and background moves.
#pragma once

#include <memory>

#include "vendors/apputility/IAppStateCallback.h"

namespace vendors
{

class IAppStateListenerNative
{
public:
    virtual ~IAppStateListenerNative() = default;
    // "setCallback": replaces the callback; null stops the reports.
    virtual void SetCallback(std::shared_ptr<IAppStateCallback> callback) = 0;
};

}  // namespace vendors
