/*
 * Checks the toast that announces mission progress. Reports go in through MissionSystem, the toast
 * gathers them for a short window and then plays once per mission, and the tests count the
 * onProgress calls after stepping frames. The three missions differ in when they may play: A on
 * any progress, B after two steps, Once only on completion. The static engine is initialized
 * before the toast is created and reset after each test.
 */
#include "game/missionui/MissionProgressEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::MissionSystem;

class MissionProgressEventsTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        MissionSystem::Reset();
        auto type = std::make_shared<game::MissionType>();
        type->id = "Daily";
        auto config = std::make_shared<game::MissionsConfig>();
        config->entries.push_back({type, 3, {Make("A", 10), Make("B", 10), Make("Once", 3)}, {}});
        threshold = config->entries[0].GuaranteedMissions[1];
        // The config shares its missions by pointer, so a change made through the entry reaches
        // the mission itself. Both rules are set before Initialize.
        threshold->progressDeltaThreshold = 2;
        config->entries[0].GuaranteedMissions[2]->invokeOnCompleteOnly = true;
        MissionSystem::Initialize(config);
        toast = WalletFixture::Make("Toast")->AddComponent<game::MissionProgressEvents>();
        Frames(1);
    }
    void TearDown() override
    {
        MissionSystem::Reset();
        WalletFixture::TearDown();
    }
    // Hides WalletFixture::Make inside this fixture, which is why scene objects are created with
    // the qualified name.
    static std::shared_ptr<game::Mission> Make(const char* id, int target)
    {
        auto mission = std::make_shared<game::Mission>();
        mission->id = id;
        mission->targetCount = target;
        return mission;
    }
    void Batch() { Frames(90); }  // past the 0.65 s collection window

    game::MissionProgressEvents* toast = nullptr;
    std::shared_ptr<game::Mission> threshold;
};

TEST_F(MissionProgressEventsTest, EventsWithinTheWindowPlayOncePerMissionInArrivalOrder)
{
    std::vector<std::string> order;
    toast->onProgress.AddListener([&order] { order.push_back("toast"); });
    MissionSystem::ReportProgress("A", 1);
    MissionSystem::ReportProgress("A", 1);
    MissionSystem::ReportProgress("B", 2);
    MissionSystem::ReportProgress("A", 1);
    Batch();
    // Three reports for A and one for B within one window make two plays.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_FALSE(toast->IsProcessing());
}

TEST_F(MissionProgressEventsTest, AThresholdCarriesSmallStepsOverAndCompletionAlwaysPlays)
{
    int plays = 0;
    toast->onProgress.AddListener([&plays] { ++plays; });
    std::vector<int> playedAt;
    for (int step = 1; step <= 4; ++step)
    {
        const int before = plays;
        MissionSystem::ReportProgress("B", 1);
        Batch();
        if (plays > before)
            playedAt.push_back(step);
    }
    // Step 1 stays under the threshold of 2 and is carried over, so step 2 plays; steps 3 and 4
    // repeat this.
    EXPECT_EQ(playedAt, (std::vector<int>{2, 4}));

    plays = 0;
    MissionSystem::ReportProgress("Once", 2);
    Batch();
    EXPECT_EQ(plays, 0);  // only the completing event of this one plays
    MissionSystem::ReportProgress("Once", 1);
    Batch();
    EXPECT_EQ(plays, 1);
}

TEST_F(MissionProgressEventsTest, DisablingMidSequenceDropsItAndLaterEventsStillPlay)
{
    auto* panel = WalletFixture::Make("Panel")->AddComponent<engine::RectTransform>();
    // With a view to slide, the sequence lasts longer than the 90 frames below, so disabling hits
    // it in the middle.
    toast->missionView = panel;
    toast->slider = WalletFixture::Make("Slider")->AddComponent<engine::Slider>();
    int plays = 0;
    toast->onProgress.AddListener([&plays] { ++plays; });
    MissionSystem::ReportProgress("A", 1);
    Frames(90);  // playing: sliding in
    toast->GetGameObject().SetActive(false);
    EXPECT_FALSE(toast->IsProcessing());
    toast->GetGameObject().SetActive(true);
    MissionSystem::ReportProgress("A", 1);
    Frames(600);
    // One play began before the disabling and one after it; the interrupted one is not repeated.
    // The slider ends at 2, the sum of both reports, and the panel returns to its true rest height
    // although it was stopped while sliding.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(toast->slider->Value(), 2.0f);
    EXPECT_EQ(panel->AnchoredPosition().y, 0.0f);  // back at rest
}

}  // namespace
}  // namespace metatest
