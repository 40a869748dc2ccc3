/*
 * Pays out rewarded videos through onRewarded and, with useDailyLimit on, counts them per UTC day
 * in the settings store. Load brings the count back or resets it on a new day, Refresh derives the
 * labels and the exhausted flag from it, and OnReward raises and saves it. Load has to run before
 * Refresh, which reads only the copy in memory.
 */
#include "game/ads/RewardInvoker.h"

#include <cmath>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/base/TimeSpan.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"

namespace game
{

namespace
{
std::string TodayUtc()
{
    return engine::DateTime::UtcNow().Format("yyyyMMdd");
}
}  // namespace

void RewardInvoker::Reflect(engine::TypeBuilder<RewardInvoker>& t)
{
    t.Name("game::RewardInvoker").Base<engine::Component>();
    t.Field("placement", &RewardInvoker::placement);
    t.Field("onRewarded", &RewardInvoker::onRewarded);
    t.Field("useDailyLimit", &RewardInvoker::useDailyLimit);
    t.Field("maxAttemptsPerDay", &RewardInvoker::maxAttemptsPerDay);
    t.Field("attemptsText", &RewardInvoker::attemptsText);
    t.Field("attemptsFormat", &RewardInvoker::attemptsFormat);
    t.Field("cooldownText", &RewardInvoker::cooldownText);
    t.Field("cooldownFormat", &RewardInvoker::cooldownFormat);
    t.Field("onAttemptsExhausted", &RewardInvoker::onAttemptsExhausted);
    t.Field("onAttemptsAvailable", &RewardInvoker::onAttemptsAvailable);
    t.Method("ShowReward", &RewardInvoker::ShowReward);
}

int RewardInvoker::RemainingAttempts() const
{
    // Clamped because a stored count can exceed a maximum that was lowered later: 3 allowed and 5
    // used gives 0, not -2.
    return std::max(0, maxAttemptsPerDay - usedToday_);
}

void RewardInvoker::Load()
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    const std::string today = TodayUtc();
    // Any stored date other than today's resets the count, and the reset is written back at once
    // so that OnUpdate's date check matches again.
    if (store.GetString(DateKey(), "") != today)
    {
        usedToday_ = 0;
        Store();
    }
    else
    {
        usedToday_ = store.GetInt(CountKey(), 0);
    }
}

void RewardInvoker::Store()
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetString(DateKey(), TodayUtc());
    store.SetInt(CountKey(), usedToday_);
    // Saved at once, so that killing the app does not hand back the day's used attempts.
    store.Save();
}

void RewardInvoker::SetExhausted(bool exhausted)
{
    // Events are raised only on a change; exhausted_ starts false, so a first Refresh with
    // attempts left raises nothing.
    if (exhausted == exhausted_)
        return;
    exhausted_ = exhausted;
    if (exhausted)
        onAttemptsExhausted.Invoke();
    else
        onAttemptsAvailable.Invoke();
}

void RewardInvoker::Refresh()
{
    if (engine::Text* label = attemptsText.Get())
        label->SetText(engine::TextFormat::Format(attemptsFormat, RemainingAttempts(), maxAttemptsPerDay));
    SetExhausted(RemainingAttempts() <= 0);
    if (!exhausted_)
        if (engine::Text* label = cooldownText.Get())
            label->SetText("");
}

void RewardInvoker::OnEnable()
{
    if (!useDailyLimit)
        return;
    Load();
    Refresh();
}

void RewardInvoker::OnUpdate()
{
    if (!useDailyLimit || !exhausted_)
        return;
    const double left = engine::DateTime::SecondsToNextUtcMidnight();
    if (engine::Text* label = cooldownText.Get())
    {
        const auto whole = static_cast<std::int64_t>(std::floor(std::max(0.0, left)));
        label->SetText(engine::TimeSpan::FromSeconds(static_cast<double>(whole)).Format(cooldownFormat));
    }
    // The date check catches midnight even when no frame sees the remaining seconds reach zero.
    if (left <= 0.0 || TodayUtc() != engine::SettingsStore::Current().GetString(DateKey(), ""))
    {
        Load();
        Refresh();
    }
}

void RewardInvoker::ShowReward()
{
    if (useDailyLimit)
    {
        // Reloaded on each press because OnUpdate looks for a new day only while exhausted: 2 used
        // yesterday become 0 here.
        Load();
        if (RemainingAttempts() <= 0)
        {
            SetExhausted(true);
            return;
        }
    }
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads)
    {
        engine::Log::Warning("[RewardInvoker] no AdvertController for " + placement);
        return;
    }
    // The callback may outlive this component, so it goes through the reference. The attempt is
    // counted in OnReward, so a request that never pays uses none.
    engine::Ref<RewardInvoker> self = this;
    ads->ShowRewarded(placement,
                      [self]
                      {
                          if (RewardInvoker* invoker = self.Get())
                              invoker->OnReward();
                      });
}

void RewardInvoker::OnReward()
{
    // Listeners run before the count goes up: with 2 of 3 used they still see 1 remaining, then
    // Refresh shows 0/3 and raises onAttemptsExhausted.
    onRewarded.Invoke();
    if (!useDailyLimit)
        return;
    ++usedToday_;
    Store();
    Refresh();
}

}  // namespace game
