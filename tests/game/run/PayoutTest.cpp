/*
 * Checks what a finished run pays, from the amounts passed to Finish() through the result screen
 * to the coin and ruby balances. Finish() computes and shows pending amounts, and one of the two
 * finish buttons then pays them once or three times and leads back to the menu. Without a fade
 * that return happens inside the button call. With AddFade() the old state stays up for a while,
 * and the tests use that gap to send late or repeated calls.
 */
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/RubyManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/GameManagerFixture.h"
#include "tests/game/support/MissionTally.h"

namespace runtest
{
namespace
{

using engine::Vector3;
using game::GameState;

class PayoutTest : public GameManagerFixture
{
protected:
    // The run stands at `distance` metres, driving, with the given income multiplier.
    RunScene DriveTo(float distance, float incomeMultiplier)
    {
        RunScene run = BuildRun();
        // Set before the first frame, so the single multiplier is in place when startup runs.
        run.upgrades->incomeMultipliers = {incomeMultiplier};
        Frames(1);
        run.manager->SetState(GameState::Driving);
        // A kinematic body is not moved by gravity or contacts, so the car stays at exactly the
        // distance given. A small drift would matter: 100 m earns one ruby and 100.5 m earns two.
        run.car->SetIsKinematic(true);
        run.car->GetTransform().SetPosition(Vector3(0.0f, 0.0f, distance));
        Frames(1);
        return run;
    }
};

TEST_F(PayoutTest, FinishTable)
{
    // Rubies are one for each started 100 m: 250.4 m gives 3, 0.5 m gives 1 and 0 m gives none.
    // The shown columns hold the amounts before tripling, so the first two rows differ just in
    // what is paid: 420 against 1260 coins and 3 against 9 rubies.
    struct Case
    {
        float distance;
        int coins, airBonus;
        float multiplier;
        bool tripled;
        int shownCoins, shownAir, shownTotal, shownRubies;
        int paidCoins, paidRubies;
    } cases[] = {
        {250.4f, 250, 30, 1.5f, false, 375, 45, 420, 3, 420, 3},
        {250.4f, 250, 30, 1.5f, true, 375, 45, 420, 3, 1260, 9},
        // each amount is multiplied and truncated on its own: 37 x 1.1 = 40.7 -> 40, 3 x 1.1 -> 3
        {37.0f, 37, 3, 1.1f, false, 40, 3, 43, 1, 43, 1},
        {0.0f, 0, 0, 1.5f, false, 0, 0, 0, 0, 0, 0},
        {0.5f, 0, 0, 1.0f, false, 0, 0, 0, 1, 0, 1},
        {100.0f, 100, 0, 1.0f, false, 100, 0, 100, 1, 100, 1},
        {100.5f, 100, 0, 1.0f, false, 100, 0, 100, 2, 100, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.distance << " m, x" << (c.tripled ? 3 : 1));
        // Rebuilds the fixture for the row, so balances, mission counts and scene objects of the
        // row before do not leak into it. Pointers from an earlier RunScene must not be used after
        // this.
        TearDown();
        SetUp();
        RunScene run = DriveTo(c.distance, c.multiplier);
        // Coins are compared as a difference because the player may start with some. Rubies are
        // compared directly, which relies on a fresh fixture holding none.
        const int coinsBefore = run.coins->Coins();
        run.manager->Finish(c.coins, c.airBonus);

        EXPECT_EQ(run.manager->CurrentState(), GameState::Finish);
        EXPECT_EQ(run.manager->LastFinishCoins(), c.shownCoins);
        EXPECT_EQ(run.manager->LastFinishAirBonus(), c.shownAir);
        EXPECT_EQ(run.manager->LastFinishTotal(), c.shownTotal);
        EXPECT_EQ(run.manager->PendingCoins(), c.shownTotal);
        EXPECT_EQ(run.manager->PendingRubies(), c.shownRubies);
        EXPECT_EQ(run.coinsText->GetText(), std::to_string(c.shownCoins));
        EXPECT_EQ(run.airText->GetText(), std::to_string(c.shownAir));
        EXPECT_EQ(run.totalText->GetText(), std::to_string(c.shownTotal));
        EXPECT_EQ(run.rubiesText->GetText(), std::to_string(c.shownRubies));

        if (c.tripled)
            run.manager->FinishButtonRewarded();
        else
            run.manager->FinishButtonNormal();
        EXPECT_EQ(run.coins->Coins(), coinsBefore + c.paidCoins);
        EXPECT_EQ(run.rubies->Rubies(), c.paidRubies);
        EXPECT_EQ(metatest::MissionTally::Of("UseTheTripleIt"), c.tripled ? 1 : 0);
        EXPECT_EQ(run.manager->CurrentState(), GameState::Menu);  // zero amounts still go back
        // Confirming also clears the pending and last amounts, so nothing is left over to be paid
        // by a later call.
        EXPECT_EQ(run.manager->PendingCoins(), 0);
        EXPECT_EQ(run.manager->LastFinishTotal(), 0);
    }
}

TEST_F(PayoutTest, RepeatedFinishOverwritesTheAmounts)
{
    RunScene run = DriveTo(120.0f, 1.0f);
    run.manager->Finish(120, 20);
    run.manager->Finish(50, 0);
    // The second call replaces the first: 50 remains, not 140 + 50 = 190.
    EXPECT_EQ(run.manager->PendingCoins(), 50);
    EXPECT_EQ(run.totalText->GetText(), "50");
}

TEST_F(PayoutTest, OneConfirmationPerFinishEntry)
{
    RunScene run = DriveTo(200.0f, 1.0f);
    // The fade delays the change to Menu, which opens the time window in which further button
    // calls can arrive.
    AddFade(run);
    int menuEntries = 0;
    // Added after DriveTo() has run its frames, so the menu entry at startup is not counted.
    run.manager->onMenuEnter.AddListener([&] { ++menuEntries; });
    const int start = run.coins->Coins();

    run.manager->Finish(200, 10);
    run.manager->FinishButtonNormal();
    // The coins, 200 + 10, arrive on the click itself and do not wait for the fade.
    EXPECT_EQ(run.coins->Coins(), start + 210);
    Frames(12);  // into the fade: the finish screen is still up
    ASSERT_EQ(run.manager->CurrentState(), GameState::Finish);

    run.manager->FinishButtonRewarded();  // x3 after x1: no report, no pay, no second fade
    run.manager->OnFinishRewardedClick();
    run.manager->Finish(200, 10);  // a late crash-route finish refills the screen ...
    EXPECT_EQ(run.manager->PendingCoins(), 210);
    run.manager->FinishButtonNormal();  // ... but it is not paid again
    EXPECT_EQ(run.coins->Coins(), start + 210);
    // The 200 m run is worth two rubies; a second payment would make it four and a tripled one
    // would add six.
    EXPECT_EQ(run.rubies->Rubies(), 2);
    EXPECT_EQ(metatest::MissionTally::Of("UseTheTripleIt"), 0);

    Frames(150);
    EXPECT_EQ(run.manager->CurrentState(), GameState::Menu);
    EXPECT_EQ(menuEntries, 1);
    EXPECT_FALSE(run.manager->transitionCanvasGroup->GetGameObject().ActiveSelf());

    // The next finish entry takes a confirmation again.
    run.manager->SetState(GameState::Driving);
    // Going through Driving makes this a new entry into Finish, which is what allows another
    // payment. The earlier call to Finish() while already in that state did not.
    run.manager->Finish(30, 0);
    run.manager->FinishButtonNormal();
    EXPECT_EQ(run.coins->Coins(), start + 210 + 30);
}

TEST_F(PayoutTest, FinishIsIgnoredAfterRestartUntilTheNextDrive)
{
    RunScene run = DriveTo(150.0f, 1.0f);
    AddFade(run);
    int finishEntries = 0;
    run.manager->onFinishEnter.AddListener([&] { ++finishEntries; });
    // Slowed time makes it visible that Restart() sets the scale back to 1.
    engine::Time::SetTimeScale(0.1f);

    run.manager->Restart();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Frames(6);
    ASSERT_EQ(run.manager->CurrentState(), GameState::Driving);  // still fading out
    // During the fade the state is still Driving, so the state alone cannot tell this call from a
    // real finish. Restart() has to block it by other means, or the dropped run would open the
    // finish screen.
    run.manager->Finish(150, 40);                                // the abandoned run's pending finish
    EXPECT_EQ(run.manager->CurrentState(), GameState::Driving);
    EXPECT_EQ(run.manager->PendingCoins(), 0);
    EXPECT_EQ(finishEntries, 0);

    Frames(150);
    EXPECT_EQ(run.manager->CurrentState(), GameState::Menu);
    EXPECT_EQ(run.coins->Coins(), 100);
    EXPECT_EQ(finishEntries, 0);

    run.manager->SetState(GameState::Driving);
    // Entering Driving again lifts the block, so this finish is accepted and counted as the first
    // one.
    run.manager->Finish(10, 0);
    EXPECT_EQ(finishEntries, 1);
    EXPECT_EQ(run.manager->PendingCoins(), 10);
}

}  // namespace
}  // namespace runtest
