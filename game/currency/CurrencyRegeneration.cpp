/*
 * Counts down to the next refill and adds units while the balance is below GasAb::GasCount.
 * OnStart turns the time since the stored due time into missed units and a remaining countdown;
 * OnUpdate then runs that countdown by frame time. StoreNext writes a new due time after the
 * start, after each tick and when the balance first falls below the cap, so a restart can pick up
 * from there. Balances go through CurrencySystem, and RefreshDisplay shows the result.
 */
#include "game/currency/CurrencyRegeneration.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/remotes/GasAb.h"

namespace game
{

namespace
{

// A tick is 100 ns, so a 300 s interval is 3000000000 ticks, too many for 32 bits.
constexpr double kTicksPerSecond = 10'000'000.0;

// A stored time that is no tick count of the calendar reads as nothing stored.
std::optional<std::int64_t> ParseTicks(const std::string& text)
{
    std::int64_t ticks = 0;
    // The whole text must be a number: "12x" parses as 12 but stops before the end, so it is
    // refused.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || ticks < 0 ||
        ticks > engine::DateTime::kMaxTicks)
        return std::nullopt;
    return ticks;
}

}  // namespace

void CurrencyRegeneration::Reflect(engine::TypeBuilder<CurrencyRegeneration>& t)
{
    t.Name("game::CurrencyRegeneration").Base<engine::Component>();
    t.Field("currency", &CurrencyRegeneration::currency);
    t.Field("intervalMinutes", &CurrencyRegeneration::intervalMinutes);
    t.Field("amountPerTick", &CurrencyRegeneration::amountPerTick);
    t.Field("timerText", &CurrencyRegeneration::timerText);
    t.Field("timerParent", &CurrencyRegeneration::timerParent);
}

std::string CurrencyRegeneration::Key() const
{
    return std::string(KeyPrefix) + (currency ? currency->Id() : std::string());
}

// Repeats the checks of OnStart every frame, so a component that OnStart turned down neither
// counts nor stores anything.
bool CurrencyRegeneration::Refills() const
{
    return currency && Interval() > 0.0f;
}

void CurrencyRegeneration::StoreNext()
{
    const std::int64_t now = engine::Clock::Current().UtcNowTicks();
    // Depends on _timer, so callers set it first: with 300 left, the stored time lies 300 s after
    // now.
    const auto next = now + static_cast<std::int64_t>(static_cast<double>(_timer) * kTicksPerSecond);
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetString(Key(), std::to_string(next));
    store.Save();
}

void CurrencyRegeneration::OnStart()
{
    if (!currency)
    {
        engine::Log::Warning("CurrencyRegeneration on " + Name() + ": no currency set; nothing refills");
        return;
    }
    const float interval = Interval();
    // The divisions by the interval further down need it to be above zero.
    if (interval <= 0.0f)
    {
        engine::Log::Warning("CurrencyRegeneration on " + Name() + ": intervalMinutes is " +
                             std::to_string(intervalMinutes) + "; " + currency->Id() + " does not refill");
        return;
    }
    const std::optional<std::int64_t> stored = ParseTicks(engine::SettingsStore::Current().GetString(Key()));
    if (!stored)
    {
        // Nothing stored yet: a full interval starts and no units are granted.
        _timer = interval;
    }
    else
    {
        // Seconds past the due time; a negative result means the unit is still to come.
        const double elapsed =
            static_cast<double>(engine::Clock::Current().UtcNowTicks() - *stored) / kTicksPerSecond;
        if (elapsed < 0.0)
        {
            // Stored 90 s ahead, the countdown resumes at 90. The stored time is still right, so
            // it is not written again.
            _timer = static_cast<float>(-elapsed);
            RefreshDisplay();
            return;
        }
        const int balance = CurrencySystem::Get(*currency);
        if (balance < GasAb::GasCount)
        {
            // The added 1 is the unit that fell due at the stored time itself. At a 300 s interval
            // and 700 s past due, floor(2.33) + 1 gives 3 units, for the times 0, 300 and 600.
            const auto units = static_cast<std::int64_t>(
                                   std::floor(static_cast<float>(elapsed / static_cast<double>(interval)))) +
                               1;
            // Limited to the room under the cap: 3 units at balance 8 and cap 10 add only 2.
            const std::int64_t amount =
                std::min<std::int64_t>(units * amountPerTick, std::int64_t{GasAb::GasCount} - balance);
            CurrencySystem::Add(*currency, static_cast<int>(std::clamp<std::int64_t>(amount, 0, INT_MAX)));
        }
        // Keeps the rhythm of the stored time: 700 s past due leaves 100 s of the current interval
        // used, so 200 remain.
        _timer = static_cast<float>(static_cast<double>(interval) -
                                    std::fmod(elapsed, static_cast<double>(interval)));
    }
    // Replaces the old due time, so the next start does not grant the same elapsed time twice.
    StoreNext();
    RefreshDisplay();
}

void CurrencyRegeneration::OnUpdate()
{
    if (!Refills())
        return;
    const float interval = Interval();
    const int balance = CurrencySystem::Get(*currency);
    if (balance >= GasAb::GasCount)
    {
        // At the cap the countdown is held at a full interval and nothing is stored; atCap_ marks
        // that the stored time is out of date.
        _timer = interval;
        atCap_ = true;
    }
    else
    {
        if (atCap_)
        {
            // The refill starts now: without this time a restart would count from the one stored long ago.
            atCap_ = false;
            _timer = interval;
            StoreNext();
        }
        _timer -= engine::Time::DeltaTime();
        if (_timer <= 0.0f)
        {
            // Restarts from a full interval, so a frame grants one tick at most and the time past
            // zero is not carried over.
            _timer = interval;
            const int now = CurrencySystem::Get(*currency);
            if (now < GasAb::GasCount)
            {
                // Added in 64 bits so that the sum cannot overflow before the cap limits it.
                const std::int64_t next =
                    std::min<std::int64_t>(std::int64_t{now} + amountPerTick, GasAb::GasCount);
                CurrencySystem::Set(*currency, static_cast<int>(next));
            }
            StoreNext();
        }
    }
    RefreshDisplay();
}

void CurrencyRegeneration::RefreshDisplay()
{
    // Without timerText the parent object is left as it is too.
    if (!timerText || !currency)
        return;
    const bool full = CurrencySystem::Get(*currency) >= GasAb::GasCount;
    if (timerParent)
        timerParent->SetActive(!full);
    if (full)
        return;
    // Rounded up, so 0.4 s still shows 00:01 and 59.2 s shows 01:00. Minutes do not roll over into
    // hours: 3700 s reads 61:40.
    const int seconds = static_cast<int>(std::ceil(_timer));
    timerText->SetText(engine::TextFormat::Format("{0:00}:{1:00}", {seconds / 60, seconds % 60}));
}

}  // namespace game
