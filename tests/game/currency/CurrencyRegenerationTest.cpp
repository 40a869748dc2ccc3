// Gas refill: the offline accrual at start, the running refill up to the switch's cap, the stored time of
// the next unit across restarts, and the timer label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyCounter.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencyRegeneration.h"
#include "game/currency/CurrencySystem.h"
#include "game/remotes/GasAb.h"
#include "tests/game/support/WalletFixture.h"

namespace
{

using game::CurrencySystem;

// Checks the refill by comparing the balance, the label and the stored tick count of the next
// unit. Open stands for one app start: it replaces the component and runs a frame of zero length,
// so the start logic runs while no countdown time passes. Time away is made by moving the clock
// between two Opens, and running time by frames with a length of their own. The balance and the
// stored time outlive the component, which is what the restart tests rely on.
constexpr std::int64_t kMinute = 600'000'000;

class CurrencyRegenerationTest : public metatest::WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        clock.SetUtcNowTicks(engine::DateTime(2026, 3, 1, 10, 0, 0).Ticks());
        engine::Clock::Install(&clock);
        gas = std::make_shared<game::CurrencyData>();
        gas->id = "gas";
        label = MakeLabel("Timer");
    }

    // One app start: a fresh refill component that runs its start on the next frame.
    game::CurrencyRegeneration* Open(float intervalMinutes = 5.0f)
    {
        // The component of the previous start goes first, so that two refills do not work on the
        // same currency.
        if (regen)
            engine::Object::Destroy(&regen->GetGameObject());
        regen = Make("Gas")->AddComponent<game::CurrencyRegeneration>();
        regen->currency = gas;
        regen->intervalMinutes = intervalMinutes;
        regen->timerText = engine::Ref<engine::Text>(label);
        regen->timerParent = engine::Ref<engine::GameObject>(&label->GetGameObject());
        // A zero-length frame lets the tests expect exact values such as "05:00" or 300 s.
        Frames(1, 0.0f);
        return regen;
    }

    std::int64_t Stored() const
    {
        // The key ends in the id given to the currency in SetUp; std::stoll throws if the text
        // does not begin with a number.
        return std::stoll(engine::SettingsStore::Current().GetString("CurrencyRegen_gas"));
    }

    engine::ManualClock clock;
    std::shared_ptr<game::CurrencyData> gas;
    engine::Text* label = nullptr;
    game::CurrencyRegeneration* regen = nullptr;
};

TEST_F(CurrencyRegenerationTest, AFullTankHidesTheTimerAndASpendStartsAFiveMinuteCountdown)
{
    Open();
    EXPECT_EQ(CurrencySystem::Get(*gas), 5);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());

    // The hour spent at the cap must not count towards the next unit: after the spend the label
    // shows the full five minutes.
    clock.Advance(3600.0);  // an hour at the cap
    ASSERT_TRUE(CurrencySystem::Spend(*gas, 1));
    Frames(1, 0.0f);
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->GetText(), "05:00");
    // The countdown is stored as it starts, so a restart a minute later refunds nothing.
    EXPECT_EQ(Stored(), clock.UtcNowTicks() + 5 * kMinute);
    // One of the five minutes passes while closed, so no unit is due and the label goes on from
    // 04:00.
    clock.Advance(60.0);
    Open();
    EXPECT_EQ(CurrencySystem::Get(*gas), 4);
    EXPECT_EQ(label->GetText(), "04:00");
}

TEST_F(CurrencyRegenerationTest, TimeAwayAddsOneUnitPerIntervalUpToTheCap)
{
    struct Case
    {
        const char* what;
        int balance;
        std::int64_t dueAfterClose;  // ticks from closing to the stored next unit
        std::int64_t away;           // ticks the app stayed closed
        int balanceAfter;
        float nextAfter;  // s from the reopening to the stored next unit
    };
    // With the five-minute interval, the first row has units due at minutes 1, 6 and 11 of 12, so
    // 2 + 3 = 5, and the next at 16, 240 s away. The second has them at 1 and 6 of 7, so 1 + 2 =
    // 3, and the next at 11, again 240 s away. In the third the unit is due at minute 3 and only
    // one has passed, which leaves 120 s.
    const Case cases[] = {
        {"twelve minutes", 2, kMinute, 12 * kMinute, 5, 240.0f},
        {"seven minutes", 1, kMinute, 7 * kMinute, 3, 240.0f},
        {"before the due time", 2, 3 * kMinute, kMinute, 2, 120.0f},
    };
    for (const Case& c : cases)
    {
        CurrencySystem::Set(*gas, c.balance);
        engine::SettingsStore::Current().SetString("CurrencyRegen_gas",
                                                   std::to_string(clock.UtcNowTicks() + c.dueAfterClose));
        // No frame runs between these writes and Open, so the previous row's component gets no
        // update on the new values.
        clock.SetUtcNowTicks(clock.UtcNowTicks() + c.away);
        Open();
        EXPECT_EQ(CurrencySystem::Get(*gas), c.balanceAfter) << c.what;
        EXPECT_NEAR(static_cast<double>(Stored() - clock.UtcNowTicks()) / 1e7, c.nextAfter, 0.01) << c.what;
    }
}

TEST_F(CurrencyRegenerationTest, AStoredTimeThatIsNoTickCountRestartsTheInterval)
{
    // A word, a negative number and a number too large for 64 bits must neither add units nor keep
    // their value: a full interval of 5 x 60 = 300 s is stored instead.
    for (const char* stored : {"soon", "-5", "99999999999999999999"})
    {
        CurrencySystem::Set(*gas, 1);
        engine::SettingsStore::Current().SetString("CurrencyRegen_gas", stored);
        Open();
        EXPECT_EQ(CurrencySystem::Get(*gas), 1) << stored;
        EXPECT_FLOAT_EQ(regen->Timer(), 300.0f) << stored;
        EXPECT_EQ(Stored(), clock.UtcNowTicks() + 5 * kMinute) << stored;
    }
}

TEST_F(CurrencyRegenerationTest, TheRunningRefillAddsAUnitPerIntervalAndIdlesAboveTheCap)
{
    CurrencySystem::Set(*gas, 3);
    Open(1.0f);
    // 236 frames of 0.25 s are 59 s, one short of the interval; the next 8 bring it to 61 s and
    // add the unit. Two more minutes add just one, because the balance then stands at the cap of
    // 5.
    Frames(4 * 59, 0.25f);
    EXPECT_EQ(CurrencySystem::Get(*gas), 3);
    Frames(8, 0.25f);
    EXPECT_EQ(CurrencySystem::Get(*gas), 4);
    Frames(4 * 120, 0.25f);
    EXPECT_EQ(CurrencySystem::Get(*gas), 5);

    CurrencySystem::Add(*gas, 10);  // a shop pack goes above the cap
    // Two intervals pass above the cap: nothing is added, and the balance is not cut back to 5
    // either.
    Frames(4 * 120, 0.25f);
    EXPECT_EQ(CurrencySystem::Get(*gas), 15);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
}

TEST_F(CurrencyRegenerationTest, ANonPositiveIntervalRefillsNothingAndSaysSo)
{
    // The capture starts before Open so that a message logged during the start is caught too.
    engine::LogCapture capture;
    CurrencySystem::Set(*gas, 0);
    Open(0.0f);
    Frames(100, 0.25f);
    EXPECT_EQ(CurrencySystem::Get(*gas), 0);
    EXPECT_TRUE(capture.Contains("intervalMinutes is 0"));
}

TEST_F(CurrencyRegenerationTest, TheCounterShowsTheBalanceWithItsOffset)
{
    auto* counter = Make("Counter")->AddComponent<game::CurrencyCounter>();
    engine::Text* text = MakeLabel("Count");
    counter->currency = gas;
    counter->labelField = engine::Ref<engine::Text>(text);
    counter->labelFormat = "{0} gas";
    // One refresh by hand; after it the label has to follow SetOffset and Spend by itself, with no
    // frame run. It shows balance plus offset: 5 - 1 = 4, then 3 - 1 = 2.
    counter->Refresh();
    EXPECT_EQ(text->GetText(), "5 gas");
    CurrencySystem::SetOffset(*gas, -1);
    EXPECT_EQ(text->GetText(), "4 gas");
    CurrencySystem::Spend(*gas, 2);
    EXPECT_EQ(text->GetText(), "2 gas");
}

}  // namespace
