// CarUpgradeStats: turns the car upgrade level and the remote tuning switches into the car controller's
// drive time, drive force, brake strength and target speed, from four 40-level tables per car template
// that its editor commands generate.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UpgradeManager;
class carController;

class CarUpgradeStats : public engine::Component
{
public:
    static constexpr int kLevelCount = 40;
    static constexpr float kReferenceSpeed =
        65.0f;                                    // remote target speed at which the tables apply as is (m/s)
    static constexpr float kMaxRandomCut = 1.9f;  // most drive time the random switch takes off (s)

    bool useCarLevelUpgrade = true;       // false: stop power and force take their defaults
    engine::WiredEvent<> onStatsUpdated;  // after every UpdateStats
    std::vector<float> stopPowerLevels = std::vector<float>(kLevelCount);   // brake strength; [0] = level 1
    std::vector<float> maxTimeLevels = std::vector<float>(kLevelCount);     // drive time (s)
    std::vector<float> forcePowerLevels = std::vector<float>(kLevelCount);  // drive force factor
    std::vector<float> targetSpeedLevels =
        std::vector<float>(kLevelCount);  // target speed (m/s), not applied
    float defaultStopPower = 10.0f;       // brake strength without the tables
    float defaultMaxTime = 30.0f;         // drive time of an empty table (s)
    float defaultForcePower = 100.0f;     // drive force factor without the tables
    float defaultTargetSpeed = 50.0f;     // target speed of an empty table (m/s)
    engine::Ref<carController> carCont;   // the car whose stats are set

    // Pushes the current level's stats into the car (start, every car upgrade, every launch-pose reset).
    void UpdateStats();

    float CurrentStopPower() const;
    float CurrentMaxTime() const;  // the table value, without the random cut and the speed factor
    float CurrentForcePower() const;
    float CurrentTargetSpeed() const;  // the remote target speed (65 when it is not positive)
    int CurrentLevel() const;

    // Straight table lookups for a level (clamped to the table), or the default for an empty table.
    float GetStopPowerForLevel(int level) const
    {
        return LevelValue(stopPowerLevels, level, defaultStopPower);
    }
    float GetMaxTimeForLevel(int level) const { return LevelValue(maxTimeLevels, level, defaultMaxTime); }
    float GetForcePowerForLevel(int level) const
    {
        return LevelValue(forcePowerLevels, level, defaultForcePower);
    }
    float GetTargetSpeedForLevel(int level) const
    {
        return LevelValue(targetSpeedLevels, level, defaultTargetSpeed);
    }
    static int GetLevelGroup(int level) { return (level - 1) / 5 * 5; }

    // Fills the table from start to end: a big step into every fifth level, small steps otherwise, values
    // rounded to one decimal (halves to even) and the last entry exactly `end`.
    static void GenerateTable(std::vector<float>& table, float start, float end, float smallStep,
                              float bigStep);
    void GenerateAllTables();
    void GenerateStopPower();
    void GenerateMaxTime();
    void GenerateForcePower();
    void GenerateTargetSpeed();
    void PreviewAllTables() const;
    static void PreviewTable(std::string_view name, const std::vector<float>& table);

    static void Reflect(engine::TypeBuilder<CarUpgradeStats>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    static float LevelValue(const std::vector<float>& table, int level, float fallback);
    float GetValue(const std::vector<float>& table, float fallback) const;
    float GetValueForAB(const std::vector<float>& table) const;
    static bool UsesSteppedLevels();

    engine::Ref<UpgradeManager> subscribed_;
    engine::ListenerId carLevelChanged_ = 0;
};

}  // namespace game
