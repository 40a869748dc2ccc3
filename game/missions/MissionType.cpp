/*
 * Works out when a mission type's current period began, from which follow whether a stored period
 * has expired and how long until the next reset. All arithmetic is on UTC ticks.
 */
#include "game/missions/MissionType.h"

#include "engine/base/TimeSpan.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/missions/MissionText.h"

namespace game
{

void MissionType::Reflect(engine::TypeBuilder<MissionType>& t)
{
    t.Name("game::MissionType").Base<engine::DataAsset>();
    t.Field("id", &MissionType::id);
    t.Field("displayName", &MissionType::displayName);
    t.Field("resetPeriod", &MissionType::resetPeriod);
    t.Field("resetHourUtc", &MissionType::resetHourUtc);
    t.Field("resetMinuteUtc", &MissionType::resetMinuteUtc);
    t.Field("weeklyResetDay", &MissionType::weeklyResetDay);
}

std::string MissionType::Id() const
{
    return IsBlank(id) ? Name() : id;
}

std::string MissionType::DisplayName() const
{
    return displayName.empty() ? Name() : displayName;
}

engine::DateTime MissionType::GetCurrentPeriodStartUtc(const engine::DateTime& nowUtc) const
{
    using engine::TimeSpan;
    const std::int64_t now = nowUtc.Ticks();
    // Midnight of the current day; the reset time is added to it below.
    const std::int64_t day = now - now % TimeSpan::kTicksPerDay;
    const std::int64_t resetOffset =
        resetHourUtc * TimeSpan::kTicksPerHour + resetMinuteUtc * TimeSpan::kTicksPerMinute;
    std::int64_t start = 0;
    switch (resetPeriod)
    {
        case ResetPeriod::Daily:
            start = day + resetOffset;
            // With a reset at 02:00 and the time 01:30, today's reset is still ahead, so the
            // period began yesterday at 02:00.
            if (now < start)
                start -= TimeSpan::kTicksPerDay;
            break;
        case ResetPeriod::Weekly:
        {
            const int dow = static_cast<int>(nowUtc.DayOfWeek());
            // Days since the last reset day, where adding 7 avoids a negative remainder. With
            // reset day 1, a Wednesday (3) gives 2 and a Sunday (0) gives 6.
            const int back = (dow - weeklyResetDay + 7) % 7;
            start = day - back * TimeSpan::kTicksPerDay + resetOffset;
            // Happens on the reset day itself before the reset time, when the period began a week
            // earlier.
            if (now < start)
                start -= 7 * TimeSpan::kTicksPerDay;
            break;
        }
        default:
            return engine::DateTime(0, engine::DateTimeKind::Utc);
    }
    // Near the minimum date the start can fall below zero ticks, so it is held at 0.
    return engine::DateTime(start < 0 ? 0 : start, engine::DateTimeKind::Utc);
}

bool MissionType::HasPeriodExpired(const engine::DateTime& periodStartUtc,
                                   const engine::DateTime& nowUtc) const
{
    if (resetPeriod != ResetPeriod::Daily && resetPeriod != ResetPeriod::Weekly)
        return false;
    // Strictly later, so a clock set back does not trigger a new draw.
    return GetCurrentPeriodStartUtc(nowUtc).Ticks() > periodStartUtc.Ticks();
}

engine::TimeSpan MissionType::TimeUntilNextReset(const engine::DateTime& nowUtc) const
{
    using engine::TimeSpan;
    std::int64_t length = 0;
    if (resetPeriod == ResetPeriod::Daily)
        length = TimeSpan::kTicksPerDay;
    else if (resetPeriod == ResetPeriod::Weekly)
        length = 7 * TimeSpan::kTicksPerDay;
    else
        return TimeSpan(0);
    // With a daily reset at 02:00 and the time 23:00, the period ends 24 hours after today's
    // 02:00, which leaves 3 hours.
    const std::int64_t left = GetCurrentPeriodStartUtc(nowUtc).Ticks() + length - nowUtc.Ticks();
    return TimeSpan(left < 0 ? 0 : left);
}

}  // namespace game
