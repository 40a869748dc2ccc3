// VendorFixture: a fresh SDK facade over an in-memory store with info logging, the shipped settings with
// chosen vendors switched on, and the in-house analytics native library replaced by a recording stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "vendors/orvanta/OrvantaPluginStandIn.h"

namespace vendortest
{

class VendorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads a "fields" object of the SDK settings asset onto the current settings, e.g.
    // {"AnalyticsSettings": {"_isOrvantaEnabled": true}}.
    static void ApplySettings(const std::string& fieldsJson);
    // Runs frames until the SDK reports its start-up done.
    static bool RunUntilInitialized();
    // The stand-in's calls of one method, in order ("logEvent(null, name, {...})").
    std::vector<std::string> PluginCalls(const std::string& method) const;

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::OrvantaPluginStandIn> plugin;
};

}  // namespace vendortest
