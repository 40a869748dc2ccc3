/*
 * Sends the device profile, and measures background time from the tick count that
 * SendAppBackground stores to the moment SendAppForeground reads it.
 */
#include "sdk/analytics/user/AbstractUserAnalytics.h"

#include "engine/base/Clock.h"
#include "sdk/analytics/user/UserAnalyticsEventConstants.h"

namespace tarvel
{

AbstractUserAnalytics::AbstractUserAnalytics(std::shared_ptr<IAnalytics> analytics)
    : analytics(std::move(analytics))
{
}

void AbstractUserAnalytics::SendUserInfo(const UserAnalyticsInfo& /*info*/, const JsonObject& properties)
{
    analytics->SendEvent(UserInfoEventName(), &properties, true);
}

void AbstractUserAnalytics::SendAppBackground()
{
    backgroundTimestamp_ = engine::Clock::Current().UtcNowTicks();
}

void AbstractUserAnalytics::SendAppForeground()
{
    // Read once, so the check and the subtraction use the same value even if another thread stores
    // a new one.
    const std::int64_t since = backgroundTimestamp_.load();
    if (since == kNoBackground)
        return;
    const std::int64_t elapsed = engine::Clock::Current().UtcNowTicks() - since;
    // Rounded in whole ticks (100 ns), half away from zero, so an exact 12.345 s is 12.35 s.
    constexpr std::int64_t kTicksPerCentisecond = 100'000;
    // Integer division cuts toward zero, so half takes the sign of elapsed, which is negative if
    // the clock was set back. For 12.345 s: 123,450,000 + 50,000 = 123,500,000 ticks, and dividing
    // by 100,000 gives 1235.
    const std::int64_t half = elapsed >= 0 ? kTicksPerCentisecond / 2 : -kTicksPerCentisecond / 2;
    const std::int64_t centiseconds = (elapsed + half) / kTicksPerCentisecond;
    const JsonObject properties{{UserAnalyticsEventConstants::TimeInBackground,
                                 static_cast<float>(static_cast<double>(centiseconds) / 100.0)}};
    analytics->SendEvent(UserAnalyticsEventConstants::AppForeground, &properties, false);
}

}  // namespace tarvel
