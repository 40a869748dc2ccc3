// AppsFlyerNative: the attribution SDK the SDK talks to; the stand-in by default, replaceable by tests and
// apps. Thread-safe.
#pragma once

#include <memory>

#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace vendors
{

class AppsFlyerNative
{
public:
    static std::shared_ptr<IAppsFlyerSdk> Sdk();
    static void Install(std::shared_ptr<IAppsFlyerSdk> sdk);  // null restores a fresh stand-in
};

}  // namespace vendors
