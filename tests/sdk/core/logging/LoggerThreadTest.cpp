#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{
namespace
{

class LoggerThreadTest : public ::testing::Test
{
protected:
    // A fresh store: no level override left by another test silences the warnings counted here.
    void SetUp() override
    {
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        Tarvel::Reset();
    }
    void TearDown() override
    {
        Tarvel::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }
    std::unique_ptr<engine::SettingsStore> previousStore;
};

// Native threads (app-state listener, ANR bridge) may be the first to log. Released together, eight
// threads must all get one and the same logger, and every line they log must arrive.
TEST_F(LoggerThreadTest, FirstUseFromEightThreadsMakesOneLogger)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 25;
    engine::LogCapture capture;
    for (int round = 0; round < kRounds; ++round)
    {
        Tarvel::Reset();
        std::vector<std::shared_ptr<ILogger>> seen(kThreads);
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    start.arrive_and_wait();
                    seen[i] = Tarvel::LoggerPtr();
                    Tarvel::Logger().LogWarning("native " + std::to_string(i));
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        const std::shared_ptr<ILogger> logger = Tarvel::LoggerPtr();
        ASSERT_NE(logger, nullptr);
        for (int i = 0; i < kThreads; ++i)
        {
            EXPECT_EQ(seen[i], logger) << "round " << round << ", thread " << i;
        }
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), static_cast<std::size_t>(kThreads * kRounds));
    for (int i = 0; i < kThreads; ++i)
    {
        EXPECT_TRUE(capture.Contains("Tarvel:W: native " + std::to_string(i)));
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// Tests start over with Reset: the next first use makes a new logger, again only one.
TEST_F(LoggerThreadTest, ResetForgetsTheLogger)
{
    const std::shared_ptr<ILogger> first = Tarvel::LoggerPtr();
    EXPECT_EQ(Tarvel::LoggerPtr(), first);
    EXPECT_EQ(&Tarvel::Logger(), first.get());
    Tarvel::Reset();
    const std::shared_ptr<ILogger> second = Tarvel::LoggerPtr();
    EXPECT_NE(second, first);
    EXPECT_EQ(Tarvel::LoggerPtr(), second);
}

}  // namespace
}  // namespace tarvel
