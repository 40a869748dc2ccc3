// WalletFixture: each meta-game test starts from an empty world, an in-memory settings store, running
// tweens and the remote switches at their scene defaults, and builds only what it needs.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/analytics/game/IAnalyticsGame.h"

namespace engine
{
class Text;
}  // namespace engine

namespace metatest
{

// A game adapter that records the reports reaching the analytics layer, one line each
// ("action Upgrades/Car/2").
class RecordingGameService : public tarvel::IAnalyticsGame
{
public:
    std::vector<std::string> lines;

    void NotifyLevelStart(int level, std::string_view levelId, const tarvel::JsonObject*) override;
    void NotifyLevelContinue(int level, std::string_view levelId, const tarvel::JsonObject*) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const tarvel::JsonObject*) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level,
                        const tarvel::JsonObject*) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const tarvel::JsonObject*) override;
};

class WalletFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void Frames(int count, float dt = 1.0f / 120.0f);
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);
    // A text label on its own object with a rect transform.
    static engine::Text* MakeLabel(const std::string& name);
    // Binds the game analytics service in the SDK container with a recording adapter (unbound again at
    // tear-down).
    std::shared_ptr<RecordingGameService> RecordAnalytics();

private:
    bool boundAnalytics_ = false;
};

}  // namespace metatest
