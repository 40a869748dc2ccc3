// The attribution id reaches the in-house service at the start and then only when a 30 s real-time poll
// sees it change; the Firebase id is handed over once.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/analytics/core/AnalyticsServicesEvents.h"
#include "sdk/analytics/core/IAppsFlyerAnalytics.h"
#include "sdk/analytics/core/IFirebaseAnalytics.h"
#include "sdk/analytics/core/IOrvanta.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

// Follows two ids from a fake source, through AnalyticsServicesEvents, to a fake in-house service
// that lists them in order of arrival with a prefix for their origin. The test moves time by hand,
// one long frame at a time, so the poll interval can be checked on both sides of its limit without
// waiting. The fakes have to be bound before the events object is used, because it gets them from
// the locator.
class FakeInHouse : public tarvel::IOrvanta
{
public:
    std::vector<std::string> ids;
    void ForceSendEvents() override {}
    void SetAbProperties(std::string_view, const std::map<std::string, std::string>&) override {}
    void RemoveAbProperties() override {}
    void SetAppsFlyerId(std::string_view id) override { ids.push_back("af " + std::string(id)); }
    void SetFirebaseId(std::string_view id) override { ids.push_back("fbs " + std::string(id)); }
};

// One object plays both id sources and shares one counter, so a count of zero proves that neither
// was consulted.
class FakeAttribution : public tarvel::IAppsFlyerAnalytics, public tarvel::IFirebaseAnalytics
{
public:
    std::string id = "A";
    // Mutable because GetUserId is const and still has to count its calls.
    mutable int asked = 0;
    std::string GetUserId() const override
    {
        ++asked;
        return id;
    }
    void GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) override
    {
        ++asked;
        // Called back at once, so the id has already arrived when the test looks right after
        // SendFirebaseIdIfNeeded.
        callback("F1");
    }
};

class AnalyticsServicesEventsTest : public AnalyticsFixture
{
protected:
    // Raises the frame's delta limit to the size of the step first, so that a single frame can
    // stand for, say, 29 seconds.
    static void RealSeconds(float seconds)
    {
        engine::Time::SetMaxDeltaTime(seconds);
        engine::Runtime::Frame(seconds);
    }
};

TEST_F(AnalyticsServicesEventsTest, TheAttributionIdIsPassedOnAtStartAndOnlyWhenItChanges)
{
    tarvel::Tarvel::Instance();  // the routine runner
    auto& locator = tarvel::Tarvel::ServiceLocator();
    auto inHouse = std::make_shared<FakeInHouse>();
    auto attribution = std::make_shared<FakeAttribution>();
    // Bound under the fake's own type, which AnalyticsServicesEvents cannot know, so the locator
    // has to find it by the interface it implements.
    locator.Bind<FakeInHouse>().FromInstance(inHouse);
    locator.Bind<FakeAttribution>().FromInstance(attribution);
    locator.Bind<tarvel::AnalyticsServicesEvents>().AsSingleton<tarvel::AnalyticsServicesEvents>();
    auto events = locator.Resolve<tarvel::AnalyticsServicesEvents>();

    events->StartAppsFlyerIdCheck();
    EXPECT_EQ(inHouse->ids, std::vector<std::string>{"af A"});
    engine::Time::SetTimeScale(0.0f);  // the poll runs on real time
    RealSeconds(29.0f);
    attribution->id = "B";
    // 29.0 + 0.5 = 29.5 s, still short of the interval: the id is already "B", but nobody has
    // looked yet.
    RealSeconds(0.5f);
    EXPECT_EQ(inHouse->ids.size(), 1u);
    // 29.5 + 0.6 = 30.1 s crosses the 30 s mark, and the poll picks up "B". Time scale is 0, so a
    // timer on game time would not have moved.
    RealSeconds(0.6f);
    EXPECT_EQ(inHouse->ids, (std::vector<std::string>{"af A", "af B"}));
    RealSeconds(30.0f);  // unchanged: nothing
    EXPECT_EQ(inHouse->ids.size(), 2u);
    engine::Time::SetTimeScale(1.0f);

    events->SendFirebaseIdIfNeeded();
    EXPECT_EQ(inHouse->ids.back(), "fbs F1");
}

TEST_F(AnalyticsServicesEventsTest, WithoutTheInHouseServiceNothingIsAsked)
{
    tarvel::Tarvel::Instance();
    auto& locator = tarvel::Tarvel::ServiceLocator();
    auto attribution = std::make_shared<FakeAttribution>();
    locator.Bind<FakeAttribution>().FromInstance(attribution);
    locator.Bind<tarvel::AnalyticsServicesEvents>().AsSingleton<tarvel::AnalyticsServicesEvents>();
    auto events = locator.Resolve<tarvel::AnalyticsServicesEvents>();
    events->StartAppsFlyerIdCheck();
    events->SendFirebaseIdIfNeeded();
    RealSeconds(31.0f);
    // Covers the check at the start, the Firebase request and a full poll interval: with no one to
    // receive an id, the sources are left alone.
    EXPECT_EQ(attribution->asked, 0);
}

}  // namespace
}  // namespace analyticstest
