/*
 * Turns each SDK call into one line of text in the public call log, and passes start-up and the
 * game's events on to the event journal as well. Both log switches and the impression subscription
 * stay in the call log alone. The two records differ in detail: the call log line holds all
 * arguments, while the journal entry holds selected fields. No state besides the log is kept, so
 * no call depends on an earlier one.
 */
#include "vendors/gameanalytics/GameAnalyticsSdkStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{
constexpr std::string_view kVendor = "GameAnalytics";
}  // namespace

void GameAnalyticsSdkStandIn::SetInfoLogBuild(bool enabled)
{
    calls.Record(std::string("SetInfoLogBuild(") + (enabled ? "true" : "false") + ")");
}

void GameAnalyticsSdkStandIn::Initialize()
{
    calls.Record("Initialize");
    EventJournal::Append(kVendor, "Initialize");
}

void GameAnalyticsSdkStandIn::SubscribeMediationImpressions()
{
    calls.Record("SubscribeMediationImpressions");
}

// The status is logged as its number: Complete with progression "level_3" and fields "{}" gives
// "NewProgressionEvent(2, level_3, {})". The custom fields reach the call log but not the journal.
void GameAnalyticsSdkStandIn::NewProgressionEvent(GameAnalyticsProgressionStatus status,
                                                  const std::string& progression01,
                                                  const std::string& fieldsJson)
{
    calls.Record("NewProgressionEvent(" + std::to_string(static_cast<int>(status)) + ", " + progression01 +
                 ", " + fieldsJson + ")");
    EventJournal::Append(kVendor, "NewProgressionEvent",
                         {{"status", static_cast<int>(status)}, {"progression", progression01}});
}

// Action and type are both plain numbers in the log, action first, so RewardReceived on a
// RewardedVideo starts with "NewAdEvent(4, 2, ". The journal entry leaves out the SDK name and the
// custom fields.
void GameAnalyticsSdkStandIn::NewAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type,
                                         const std::string& sdkName, const std::string& placement,
                                         const std::string& fieldsJson)
{
    calls.Record("NewAdEvent(" + std::to_string(static_cast<int>(action)) + ", " +
                 std::to_string(static_cast<int>(type)) + ", " + sdkName + ", " + placement + ", " +
                 fieldsJson + ")");
    EventJournal::Append(
        kVendor, "NewAdEvent",
        {{"action", static_cast<int>(action)}, {"type", static_cast<int>(type)}, {"placement", placement}});
}

void GameAnalyticsSdkStandIn::NewBusinessEventGooglePlay(
    const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
    const std::string& cartType, const std::string& receipt, const std::string& signature)
{
    // A receipt of 812 characters shows up as "receipt 812", which still tells whether one was
    // passed; the journal entry below has neither length.
    calls.Record("NewBusinessEventGooglePlay(" + currency + ", " + std::to_string(amount) + ", " + itemType +
                 ", " + itemId + ", " + cartType + ", receipt " + std::to_string(receipt.size()) +
                 ", signature " + std::to_string(signature.size()) + ")");
    EventJournal::Append(kVendor, "NewBusinessEventGooglePlay",
                         {{"currency", currency},
                          {"amount", amount},
                          {"item_type", itemType},
                          {"item_id", itemId},
                          {"cart_type", cartType}});
}

}  // namespace vendors
