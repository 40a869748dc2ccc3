#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/device/ScreenOrientationService.h"
#include "vendors/Natives.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace tarvel
{
namespace
{

using vendors::ScreenOrientation;

class DeviceScreenOrientationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        // The size is set and the screen installed before the service exists, because the service
        // starts from the screen it finds.
        screen->SetSize(1080, 1920);
        vendors::Natives::Install(screen);
        service = engine::GameObject::Create("Tarvel")->AddComponent<ScreenOrientationService>();
        service->OnOrientationChanged().Add([this](ScreenOrientation o)
                                            { events.push_back("orientation " + std::to_string(int(o))); });
        service->OnPlatformOrientationChanged().Add(
            [this](ScreenOrientation o) { events.push_back("platform " + std::to_string(int(o))); });
        service->OnScreenSizeChanged().Add(
            [this](float w, float h)
            { events.push_back("size " + std::to_string(int(w)) + "x" + std::to_string(int(h))); });
        service->AspectChanged().Add([this](float aspect) { aspects.push_back(aspect); });
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        vendors::Natives::Reset();
    }

    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    // Borrowed: the component belongs to its GameObject.
    ScreenOrientationService* service = nullptr;
    std::vector<std::string> events;
    std::vector<float> aspects;
};

TEST_F(DeviceScreenOrientationTest, StartsFromTheCurrentScreen)
{
    EXPECT_EQ(service->CurrentOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(service->CurrentPlatformOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(service->ScreenSize(), engine::Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(service->AspectRatio(), 1080.0f / 1920.0f);
    // A frame with an unchanged screen must raise nothing, not even the starting values.
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(DeviceScreenOrientationTest, RotationRaisesOrientationSizeAndAspectInOneFrame)
{
    engine::Runtime::Frame(1.0f / 60.0f);
    screen->SetSize(1920, 1080);
    engine::Runtime::Frame(1.0f / 60.0f);
    // The list fixes the order too: platform orientation, then derived orientation, then size. The
    // 3 is the number of Landscape.
    EXPECT_EQ(events, (std::vector<std::string>{"platform 3", "orientation 3", "size 1920x1080"}));
    ASSERT_EQ(aspects.size(), 1u);
    // 1920 / 1080 is about 1.778. The earlier frame added no entry, so this is the only one.
    EXPECT_NEAR(aspects[0], 1.778f, 0.001f);
    EXPECT_EQ(service->CurrentOrientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(service->ScreenSize(), engine::Vector2(1920, 1080));

    events.clear();
    screen->SetSize(2400, 1080);  // still landscape
    // LandscapeLeft has the same value as Landscape, so the platform orientation does not change,
    // and 2400 x 1080 is still wider than high. Only the size event is left.
    screen->SetOrientation(ScreenOrientation::LandscapeLeft);
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"size 2400x1080"}));

    events.clear();
    screen->SetOrientation(ScreenOrientation::LandscapeRight);  // the platform turns without a size change
    engine::Runtime::Frame(1.0f / 60.0f);
    // The derived orientation depends on the size alone, so it stays as it was while the
    // platform's goes to 4.
    EXPECT_EQ(events, (std::vector<std::string>{"platform 4"}));
}

TEST_F(DeviceScreenOrientationTest, SquareScreenCountsAsLandscape)
{
    // Portrait needs a width strictly below the height: 999 by 1000 is portrait, an equal pair is
    // not.
    EXPECT_EQ(ScreenOrientationService::OrientationOf(1000, 1000), ScreenOrientation::Landscape);
    EXPECT_EQ(ScreenOrientationService::OrientationOf(999, 1000), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace tarvel
