// OrvantaNative: the in-house analytics native library the client talks to; the stand-in by default,
// replaceable by tests and apps. Thread-safe.
#pragma once

#include <memory>

#include "vendors/orvanta/IOrvantaPlugin.h"

namespace vendors
{

class OrvantaNative
{
public:
    static std::shared_ptr<IOrvantaPlugin> Plugin();
    static void Install(std::shared_ptr<IOrvantaPlugin> plugin);  // null restores a fresh stand-in
};

}  // namespace vendors
