// The start-up timing report: module records, and the player's waiting time taken out only where any.
#include "sdk/orvanta/OrvantaUser.h"

#include <gtest/gtest.h>

#include "sdk/orvanta_client/Json.h"

namespace
{

using tarvel::ModuleInfo;
using tarvel::ModuleType;

// Supplies fixed timings to the property builder. The values are binary fractions, so sums and
// differences are exact and can be compared as text; modules is public so that the test can fill
// it between two reports.
class InitInfo : public tarvel::ITarvelInitInfo
{
public:
    std::map<ModuleType, ModuleInfo> modules;
    float TimeSinceStartup() const override { return 0.5f; }
    float InitTime() const override { return 4.0f; }
    const std::map<ModuleType, ModuleInfo>& ModuleInfos() const override { return modules; }
};

TEST(OrvantaUserTest, SdkInitPropertiesTakeOutThePlayersWaitingTime)
{
    InitInfo info;
    // With no module records the whole string is compared, which also shows that
    // sdk_init_time_no_user is absent.
    EXPECT_EQ(tarvel::OrvantaSDK::Json::Serialize(tarvel::OrvantaUser::SdkInitProperties(info)),
              R"({"time_since_startup":0.5,"sdk_init_time":4})");

    ModuleInfo consent("PrivacyPolicyModule");
    consent.SetInitTime(3.0f);
    // The true flag marks time spent on the player: the module is left with 3 - 2.5 = 0.5, and the
    // SDK total with 4 - 2.5 = 1.5.
    consent.AddRecord({"form", 2.5f, true});
    ModuleInfo analytics("AnalyticsModule");
    analytics.SetInitTime(0.25f);
    analytics.AddRecord({"Orvanta", 0.125f, false});
    info.modules.emplace(ModuleType::PrivacyPolicy, consent);
    info.modules.emplace(ModuleType::Analytics, analytics);
    const std::string json =
        tarvel::OrvantaSDK::Json::Serialize(tarvel::OrvantaUser::SdkInitProperties(info));
    EXPECT_NE(json.find(R"("PrivacyPolicyModule":{"form":2.5,"init_time":3,"init_time_no_user":0.5})"),
              std::string::npos)
        << json;
    // The closing brace right after init_time belongs to the match: without a flagged record the
    // module gets no init_time_no_user.
    EXPECT_NE(json.find(R"("AnalyticsModule":{"Orvanta":0.125,"init_time":0.25})"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("sdk_init_time_no_user":1.5)"), std::string::npos) << json;
}

}  // namespace
