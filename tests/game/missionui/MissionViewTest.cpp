/*
 * Checks the rows of the missions screen and the countdown text above them. A row is initialized
 * from an active mission, follows progress reported to MissionSystem, and on TryCollect hands out
 * the reward and has the mission marked as collected. Currency rewards go to the DiamondManager,
 * while chest rewards need a MissionChestReward in the scene that accepts the opening. The mission
 * engine is static, so the fixture resets it before and after each test.
 */
#include "game/missionui/MissionView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"
#include "game/missionui/MissionChestReward.h"
#include "game/missionui/MissionUI.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::Mission;
using game::MissionSystem;
using game::MissionView;

class MissionViewTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        MissionSystem::Reset();
        type = std::make_shared<game::MissionType>();
        type->id = "Daily";
        type->resetPeriod = game::ResetPeriod::Daily;
        gems = MakeMission("Gems", 2, game::MissionRewardType::Currency);
        gems->rewardAmount = 50;
        chestMission = MakeMission("Chest", 1, game::MissionRewardType::Chest);
        auto config = std::make_shared<game::MissionsConfig>();
        // Both missions are guaranteed and fill the two slots, so they are active in every test
        // whatever the generator gives.
        config->entries.push_back({type, 2, {gems, chestMission}, {}});
        MissionSystem::Initialize(config);
        diamonds = Make("Diamonds")->AddComponent<game::DiamondManager>();
    }
    void TearDown() override
    {
        MissionSystem::Reset();
        WalletFixture::TearDown();
    }
    static std::shared_ptr<game::Mission> MakeMission(const char* id, int target,
                                                      game::MissionRewardType reward)
    {
        auto mission = std::make_shared<game::Mission>();
        mission->id = id;
        // Sets the asset name and leaves the display name empty, which the fallback in the text
        // test relies on.
        mission->SetName(id);
        mission->targetCount = target;
        mission->rewardType = reward;
        return mission;
    }
    MissionView* MakeRow(const std::string& id)
    {
        MissionView* row = Make("Row " + id)->AddComponent<MissionView>();
        row->countSlider = Make("Slider")->AddComponent<engine::Slider>();
        row->count = MakeLabel("Count");
        row->description = MakeLabel("Description");
        row->canvasGroup = row->GetGameObject().AddComponent<engine::CanvasGroup>();
        // The widgets are attached first, so that Init can fill them. An id that is not active
        // would leave the row without Init.
        for (const game::MissionInstance& m : MissionSystem::GetAllActiveMissions())
            if (m.Definition->Id() == id)
                row->Init(m);
        return row;
    }

    std::shared_ptr<game::MissionType> type;
    std::shared_ptr<game::Mission> gems;
    std::shared_ptr<game::Mission> chestMission;
    game::DiamondManager* diamonds = nullptr;
};

TEST_F(MissionViewTest, ACurrencyRewardPaysOnlyWhenCompletedAndOnlyOnce)
{
    MissionView* row = MakeRow("Gems");
    // Nothing is reported yet, so there is nothing to pay.
    row->TryCollect();
    EXPECT_EQ(diamonds->Diamonds(), 0);
    MissionSystem::ReportProgress("Gems", 2);
    // The row was made before the report and is not initialized again, so it must follow the
    // engine's progress. A completed, uncollected row has rank 0, and a collected one has rank 2.
    EXPECT_EQ(row->Rank(), 0);
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 1);
    row->TryCollect();
    row->TryCollect();
    // The second TryCollect adds nothing, or this would be 100.
    EXPECT_EQ(diamonds->Diamonds(), 50);
    EXPECT_TRUE(row->IsCollected());
    EXPECT_EQ(row->Rank(), 2);
    EXPECT_EQ(row->canvasGroup->alpha, 0.5f);
    EXPECT_FALSE(row->canvasGroup->interactable);
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 0);
}

TEST_F(MissionViewTest, AChestRewardIsKeptUntilAChestAcceptsTheOpening)
{
    MissionSystem::ReportProgress("Chest", 1);
    MissionView* row = MakeRow("Chest");
    // Collecting without a chest must leave the mission uncollected, or the player would lose the
    // reward.
    row->TryCollect();  // no chest in the scene
    EXPECT_FALSE(row->IsCollected());
    auto* chest = Make("MissionChest")->AddComponent<game::MissionChestReward>();
    Frames(1);
    ASSERT_TRUE(chest->Open(nullptr));  // busy opening: the next open is refused
    row->TryCollect();
    EXPECT_FALSE(row->IsCollected());
    // Runs the test's own opening to its end and claims it, which frees the chest for the row.
    Frames(400);
    chest->Claim();
    row->TryCollect();
    // The mission counts as collected as soon as the chest accepts the opening; this second reward
    // is not claimed here.
    EXPECT_TRUE(row->IsCollected());
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 0);
}

TEST_F(MissionViewTest, ARowMadeUnderAnActiveScreenFillsItsSliderAndShowsItsTexts)
{
    // Reported before the row exists, so the 1 of 2 must come from the instance given to Init.
    MissionSystem::ReportProgress("Gems", 1);
    gems->description = "Collect {0} gems {";  // malformed: shown unchanged
    MissionView* row = MakeRow("Gems");
    Frames(60);
    EXPECT_EQ(row->countSlider->Value(), 1.0f);
    EXPECT_EQ(row->count->GetText(), "1/2");
    EXPECT_EQ(row->description->GetText(), "Collect {0} gems {");
    // The row reads the description again with the next progress event, so the emptied text shows
    // only after the report below.
    gems->description = "";
    MissionSystem::ReportProgress("Gems", 1);
    EXPECT_EQ(row->description->GetText(), "Gems");  // the display name falls back to the asset name
    Frames(60);
    EXPECT_EQ(row->countSlider->Value(), 2.0f);
}

TEST(MissionUICountdown, CountsWholeHoursAndStopsAtZero)
{
    using engine::DateTime;
    game::MissionType weekly;
    weekly.resetPeriod = game::ResetPeriod::Weekly;
    // Keeps its default period, which gives the countdown nothing to run towards, just like a null
    // type.
    game::MissionType none;
    const std::string prefix = "<color=#2E4782>ends in:</color> ";
    // One second after the weekly reset a full week of 168 hours less a second remains, so hours
    // run up to 167 instead of turning into days. Running countdowns pad the hours to two digits,
    // while the zero text has a single one.
    struct Case
    {
        const game::MissionType* type;
        DateTime now;
        std::string text;
    } cases[] = {
        {&weekly, DateTime(2026, 3, 9, 1, 0, 0), "01:00:00"},   // Monday, an hour before the reset
        {&weekly, DateTime(2026, 3, 9, 2, 0, 1), "167:59:59"},  // a second after it
        {&none, DateTime(2026, 3, 9, 2, 0, 1), "0:00:00"},
        {nullptr, DateTime(2026, 3, 9, 2, 0, 1), "0:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::MissionUI::CountdownText(c.type, c.now), prefix + c.text);
}

}  // namespace
}  // namespace metatest
