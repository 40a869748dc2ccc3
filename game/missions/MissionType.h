// MissionType: a kind of mission list (daily, weekly, ...) and when its period starts, in UTC.
#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/reflect/DataAsset.h"
#include "game/missions/ResetPeriod.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionType : public engine::DataAsset
{
public:
    std::string id;           // blank: the asset's name
    std::string displayName;  // empty: the asset's name
    ResetPeriod resetPeriod = ResetPeriod::None;
    int resetHourUtc = 2;    // hour of the reset, 0-23 (UTC)
    int resetMinuteUtc = 0;  // minute of the reset, 0-59 (UTC)
    int weeklyResetDay = 1;  // day of a weekly reset, Sunday 0 ... Saturday 6

    std::string Id() const;
    std::string DisplayName() const;
    ResetPeriod Period() const { return resetPeriod; }
    int ResetHourUtc() const { return resetHourUtc; }
    int ResetMinuteUtc() const { return resetMinuteUtc; }
    engine::DayOfWeek WeeklyResetDay() const { return static_cast<engine::DayOfWeek>(weeklyResetDay); }

    // The start of the period holding `nowUtc` (taken as UTC); the minimum date for None.
    engine::DateTime GetCurrentPeriodStartUtc(const engine::DateTime& nowUtc) const;
    // A later period than the stored one has begun; never for None, nor for a start in the future.
    bool HasPeriodExpired(const engine::DateTime& periodStartUtc, const engine::DateTime& nowUtc) const;
    // The time left until the next period starts; zero for None.
    engine::TimeSpan TimeUntilNextReset(const engine::DateTime& nowUtc) const;

    static void Reflect(engine::TypeBuilder<MissionType>& t);
};

}  // namespace game
