// The size a window opens at: what was asked, shrunk with its aspect kept to fit the display; a window
// that cannot open for want of the platform library says which.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Window.h"
#include "engine/sdl/SdlLibrary.h"

namespace rendertest
{
namespace
{

TEST(WindowTest, TheAskedSizeShrinksToNinetyPercentOfTheUsableAreaKeepingItsAspect)
{
    struct Case
    {
        const char* what;
        int width, height;              // asked
        int usableWidth, usableHeight;  // the display's, without panels and docks
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"fits as asked", 1280, 720, 1920, 1050, 1280, 720},
        {"a small screen: the width binds", 1280, 720, 800, 600, 720, 405},
        {"a short screen: the height binds", 1280, 720, 1920, 700, 1120, 630},
        {"exactly ninety percent fits", 900, 540, 1000, 600, 900, 540},
        {"an unknown display leaves the size alone", 1280, 720, 0, 0, 1280, 720},
        {"a portrait display", 1920, 1080, 1080, 1920, 972, 546},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int width = c.width;
        int height = c.height;
        engine::Window::FitToUsableArea(width, height, c.usableWidth, c.usableHeight);
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
        EXPECT_LE(width, c.usableWidth > 0 ? c.usableWidth * 0.9 : width);
        EXPECT_NEAR(static_cast<double>(width) / height, static_cast<double>(c.width) / c.height, 0.01);
    }
}

TEST(WindowTest, WithoutThePlatformLibraryNoWindowOpensAndTheErrorNamesTheLibrary)
{
    engine::SdlLibrary::SetName("libhs-no-such-library.so.0");
    engine::Window::Settings settings;
    settings.offscreen = true;
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    engine::SdlLibrary::SetName(engine::SdlLibrary::kDefaultName);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot load libhs-no-such-library.so.0"), std::string::npos) << error;
}

}  // namespace
}  // namespace rendertest
