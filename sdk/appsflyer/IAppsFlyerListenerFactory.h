// IAppsFlyerListenerFactory: makes the listener of the attribution SDK's callbacks.
#pragma once

#include <memory>

#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace tarvel
{

class IAppsFlyerListenerFactory
{
public:
    virtual ~IAppsFlyerListenerFactory() = default;
    // None when it cannot make one. The listener lives with its engine object; the pointer does not own it.
    virtual IAppsFlyerListener* CreateListener() = 0;
};

}  // namespace tarvel
