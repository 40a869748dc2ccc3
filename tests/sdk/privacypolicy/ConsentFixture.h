// ConsentFixture: a clean engine and SDK facade over an in-memory settings store with info logging, a
// consent-platform stand-in, and helpers to run routines and frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Routine.h"
#include "vendors/consent/ConsentPlatformStandIn.h"

namespace consenttest
{

class ConsentFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the routine on the SDK's runner; `done` turns true when it ends.
    void Run(engine::Routine routine, bool* done = nullptr);
    void Frames(int count);
    // Log texts of a level that contain `part`.
    int CountLogs(engine::LogLevel level, const std::string& part) const;
    std::vector<std::string> InfoLogsStartingWith(const std::string& prefix) const;

    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

    std::shared_ptr<vendors::ConsentPlatformStandIn> platform =
        std::make_shared<vendors::ConsentPlatformStandIn>();
    engine::LogCapture capture;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

}  // namespace consenttest
