/*
 * Works out the car's stats from the upgrade level and the remote switches and writes them into
 * the car controller. At start it listens for level changes and applies the stats once; each later
 * change runs the same update. Brake strength and drive force share a lookup that can fall back to
 * defaults, while drive time has its own, which may hold one value for five levels, and is then
 * scaled by the remote target speed. The generators fill the tables behind these lookups.
 */
#include "game/vehicle/CarUpgradeStats.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ads/AdvertController.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/carController.h"

namespace game
{

using engine::Log;
using engine::Mathf;

namespace
{
int CarLevelNow()
{
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    return upgrades ? upgrades->CarLevel() : 1;
}

// Brings an index into the table: for 40 entries, -1 gives 0 and 57 gives 39. An empty table has
// no valid index, so callers must rule it out first.
int ClampedIndex(int index, size_t size)
{
    return Mathf::Clamp(index, 0, static_cast<int>(size) - 1);
}

// The remote target speed, or the reference speed when the remote value is unusable (it divides both the
// drive time and the drive-force fade).
float EffectiveTargetSpeed()
{
    const int speed = TargetCarSpeed::Speed;
    return speed > 0 ? static_cast<float>(speed) : CarUpgradeStats::kReferenceSpeed;
}
}  // namespace

void CarUpgradeStats::Reflect(engine::TypeBuilder<CarUpgradeStats>& t)
{
    t.Name("game::CarUpgradeStats").Base<engine::Component>();
    t.Field("useCarLevelUpgrade", &CarUpgradeStats::useCarLevelUpgrade);
    t.Field("onStatsUpdated", &CarUpgradeStats::onStatsUpdated);
    t.Field("stopPowerLevels", &CarUpgradeStats::stopPowerLevels).Tooltip("brake strength by car level");
    t.Field("maxTimeLevels", &CarUpgradeStats::maxTimeLevels).Tooltip("drive time by car level (s)");
    t.Field("forcePowerLevels", &CarUpgradeStats::forcePowerLevels)
        .Tooltip("drive force factor by car level");
    t.Field("targetSpeedLevels", &CarUpgradeStats::targetSpeedLevels)
        .Tooltip("target speed by car level (m/s)");
    t.Field("defaultStopPower", &CarUpgradeStats::defaultStopPower);
    t.Field("defaultMaxTime", &CarUpgradeStats::defaultMaxTime).Tooltip("(s)");
    t.Field("defaultForcePower", &CarUpgradeStats::defaultForcePower);
    t.Field("defaultTargetSpeed", &CarUpgradeStats::defaultTargetSpeed).Tooltip("(m/s)");
    t.Field("carCont", &CarUpgradeStats::carCont);
    t.Method("UpdateStats", &CarUpgradeStats::UpdateStats);
    t.Command("Generate All Tables", &CarUpgradeStats::GenerateAllTables);
    t.Command("Generate StopPower (10→50)", &CarUpgradeStats::GenerateStopPower);
    t.Command("Generate MaxTime (0→30)", &CarUpgradeStats::GenerateMaxTime);
    t.Command("Generate ForcePower (300→2000)", &CarUpgradeStats::GenerateForcePower);
    t.Command("Generate TargetSpeed (20→100)", &CarUpgradeStats::GenerateTargetSpeed);
    t.Command("Preview All Tables", &CarUpgradeStats::PreviewAllTables);
}

void CarUpgradeStats::OnStart()
{
    // The first update runs even without a manager: drive time then looks up level 1, while brake
    // strength and force take their defaults.
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
    {
        subscribed_ = upgrades;
        carLevelChanged_ = upgrades->OnCarLevelChanged.Add([this](int) { UpdateStats(); });
    }
    UpdateStats();
}

void CarUpgradeStats::OnDestroy()
{
    // The listener captures this object, so it must not outlive it. The handle names the manager
    // subscribed to at start, which Instance may no longer point to.
    if (UpgradeManager* upgrades = subscribed_.Get())
        upgrades->OnCarLevelChanged.Remove(carLevelChanged_);
    subscribed_.Reset();
}

// ---- Stats --------------------------------------------------------------------------------------------

void CarUpgradeStats::UpdateStats()
{
    carController* car = carCont.Get();
    if (!car)
    {
        Log::Error("[CarUpgradeStats] carCont is not set on '{0}'; stats not applied", Name());
        return;
    }
    const int speed = TargetCarSpeed::Speed;
    if (speed <= 0)
        Log::Warning("[CarUpgradeStats] TargetCarSpeed.Speed = {0} is not positive; using {1}", speed,
                     static_cast<int>(kReferenceSpeed));
    const float targetSpeed = EffectiveTargetSpeed();
    car->targetSpeed = targetSpeed;
    car->StopPower = GetValue(stopPowerLevels, defaultStopPower);
    car->ForcePower = GetValue(forcePowerLevels, defaultForcePower);

    // Drive time checks for an empty table here because its lookup indexes without a check. It
    // also ignores useCarLevelUpgrade, unlike the two stats above.
    float m = defaultMaxTime;
    if (maxTimeLevels.empty())
        Log::Warning("[CarUpgradeStats] maxTimeLevels is empty; using defaultMaxTime {0}",
                     engine::NumberText::ToShortestString(defaultMaxTime));
    else
        m = GetValueForAB(maxTimeLevels);
    // The cut is drawn anew on each call, so two updates at the same level can give different
    // drive times.
    const float r = RandomTimeAB::RandomTime ? engine::Random::Range(0.0f, kMaxRandomCut) : 0.0f;
    // A faster target shortens the time in proportion: 20 s with no cut and a target of 130 m/s
    // gives 20 * (65 / 130) = 10 s.
    car->MaxTime = (m - r) * (kReferenceSpeed / targetSpeed);

    Log::Info(engine::NumberText::ToShortestString(car->MaxTime) + "TIMECAR");
    // Raised last, so listeners find all four stats already in the car.
    onStatsUpdated.Invoke();
}

float CarUpgradeStats::CurrentStopPower() const
{
    return GetValue(stopPowerLevels, defaultStopPower);
}

float CarUpgradeStats::CurrentMaxTime() const
{
    return maxTimeLevels.empty() ? defaultMaxTime : GetValueForAB(maxTimeLevels);
}

float CarUpgradeStats::CurrentForcePower() const
{
    return GetValue(forcePowerLevels, defaultForcePower);
}

float CarUpgradeStats::CurrentTargetSpeed() const
{
    return EffectiveTargetSpeed();
}

int CarUpgradeStats::CurrentLevel() const
{
    return CarLevelNow();
}

float CarUpgradeStats::LevelValue(const std::vector<float>& table, int level, float fallback)
{
    if (table.empty())
        return fallback;
    return table[static_cast<size_t>(ClampedIndex(level - 1, table.size()))];
}

// Unlike the plain lookup by level, this one also needs the upgrade switch on and a live manager;
// otherwise the default wins even over a filled table.
float CarUpgradeStats::GetValue(const std::vector<float>& table, float fallback) const
{
    if (!useCarLevelUpgrade || !UpgradeManager::Instance || table.empty())
        return fallback;
    return table[static_cast<size_t>(ClampedIndex(CarLevelNow() - 1, table.size()))];
}

// Decides whether drive time moves in groups of five levels. With NoProg off every level counts;
// NoProg alone means groups for everyone; with RewardMinus on as well, groups apply to rewarded
// users only.
bool CarUpgradeStats::UsesSteppedLevels()
{
    if (!NoProgAB::NoProg)
        return false;
    if (!RewardMinusAB::RewardMinus)
        return true;
    // Without the ad policy nobody counts as a rewarded user.
    const AdvertController* ads = AdvertController::Instance.Get();
    return ads && ads->IsRewardedUser();
}

// The table must not be empty. At level 8 the group index is 7 / 5 * 5 = 5 in whole numbers, so
// levels 6 to 10 share entry 5; without groups level 8 reads entry 7.
float CarUpgradeStats::GetValueForAB(const std::vector<float>& table) const
{
    const int level = CarLevelNow();
    const int index = UsesSteppedLevels() ? GetLevelGroup(level) : level - 1;
    return table[static_cast<size_t>(ClampedIndex(index, table.size()))];
}

// ---- Table generators ---------------------------------------------------------------------------------

void CarUpgradeStats::GenerateTable(std::vector<float>& table, float start, float end, float smallStep,
                                    float bigStep)
{
    const int n = static_cast<int>(table.size());
    if (n == 0)
        return;
    // Scales the step weights so that n steps add up to end - start. For 40 entries from 10 to 50
    // with weights 1 and 3, the sum is 8 * 3 + 32 * 1 = 56 and inc is 40 / 56 = 0.714.
    const int bigSteps = n / 5;
    const float inc = (end - start) /
                      (static_cast<float>(bigSteps) * bigStep + static_cast<float>(n - bigSteps) * smallStep);
    float v = start;
    for (int i = 0; i < n; ++i)
    {
        table[static_cast<size_t>(i)] = Mathf::Round(v * 10.0f) / 10.0f;
        // The big step follows levels 5, 10 and so on, where a new group of five starts: in that
        // example 12.9 at level 5 is followed by 15.0 at level 6. Only the stored copy is rounded,
        // so rounding errors don't build up in v.
        v += inc * ((i + 1) % 5 == 0 ? bigStep : smallStep);
    }
    // The last entry has had one step fewer than the sum allows for, so it is set directly.
    table.back() = end;
}

void CarUpgradeStats::GenerateStopPower()
{
    GenerateTable(stopPowerLevels, 10.0f, 50.0f, 1.0f, 3.0f);
    PreviewTable("StopPower", stopPowerLevels);
}

void CarUpgradeStats::GenerateMaxTime()
{
    GenerateTable(maxTimeLevels, 0.0f, 30.0f, 0.5f, 2.0f);
    PreviewTable("MaxTime", maxTimeLevels);
}

void CarUpgradeStats::GenerateForcePower()
{
    GenerateTable(forcePowerLevels, 300.0f, 2000.0f, 20.0f, 100.0f);
    PreviewTable("ForcePower", forcePowerLevels);
}

void CarUpgradeStats::GenerateTargetSpeed()
{
    GenerateTable(targetSpeedLevels, 20.0f, 100.0f, 1.0f, 5.0f);
    PreviewTable("TargetSpeed", targetSpeedLevels);
}

void CarUpgradeStats::GenerateAllTables()
{
    // Same arguments as the single generators, which aren't called here because each would print
    // its own preview; keep both sets equal.
    GenerateTable(stopPowerLevels, 10.0f, 50.0f, 1.0f, 3.0f);
    GenerateTable(maxTimeLevels, 0.0f, 30.0f, 0.5f, 2.0f);
    GenerateTable(forcePowerLevels, 300.0f, 2000.0f, 20.0f, 100.0f);
    GenerateTable(targetSpeedLevels, 20.0f, 100.0f, 1.0f, 5.0f);
    Log::Info("Все таблицы сгенерированы (40 уровней)!");
    PreviewAllTables();
}

void CarUpgradeStats::PreviewAllTables() const
{
    PreviewTable("StopPower", stopPowerLevels);
    PreviewTable("MaxTime", maxTimeLevels);
    PreviewTable("ForcePower", forcePowerLevels);
    PreviewTable("TargetSpeed", targetSpeedLevels);
}

void CarUpgradeStats::PreviewTable(std::string_view name, const std::vector<float>& table)
{
    if (table.empty())
    {
        Log::Info(std::string(name) + ": ПУСТАЯ");
        return;
    }
    std::string text = "=== " + std::string(name) + " ===\n";
    float previous = 0.0f;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const int level = static_cast<int>(i) + 1;
        const char* mark = level % 5 == 0 ? " <<<" : "";
        text += engine::TextFormat::Format("Lv.{0,2}: {1,7:F1} (+{2,5:F1}){3}\n", level, table[i],
                                           table[i] - previous, mark);
        previous = table[i];
    }
    Log::Info(text);
}

}  // namespace game
