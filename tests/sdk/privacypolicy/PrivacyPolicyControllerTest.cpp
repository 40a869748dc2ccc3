// The popup's layout: the canvas in constant pixels at the display density, the safe-area panel from the
// screen insets, the window chosen by the panel's width (the start width itself is landscape), and the
// popup panel's relative, capped and truncated size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"
#include "tests/sdk/privacypolicy/ConsentFixture.h"
#include "vendors/Natives.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace consenttest
{
namespace
{

// Brings up the real popup through the installer and the privacy service, then hands its
// controller to the tests. They change the layout inputs, call the matching update method and read
// the resulting rectangles.
class PrivacyPolicyControllerTest : public ConsentFixture
{
protected:
    void SetUp() override
    {
        ConsentFixture::SetUp();
        // Density and screen size are installed before the popup is created, so its first layout
        // already uses them.
        screenUtility->SetDensity(2.5f);
        vendors::Natives::Install(screenUtility);
        screen->SetSize(1280, 720);
        vendors::Natives::Install(screen);
        tarvel::IServiceLocator& locator = tarvel::Tarvel::ServiceLocator();
        locator.AddInstaller(std::make_shared<tarvel::PrivacyPolicyModuleInstaller>());
        // Adding an installer is not enough: the service resolved below is bound when the
        // installers are processed.
        locator.ProcessInstallers();
        // No completion flag is passed, because the routine need not end here; two frames are
        // enough for the popup to exist.
        Run(locator.Resolve<tarvel::IPrivacyPolicyService>()->InitializeGDPR());
        Frames(2);
        engine::GameObject* popup = engine::GameObject::Find("PrivacyPolicyPopup");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the controller without a null check.
        ASSERT_NE(popup, nullptr);
        controller = popup->GetComponent<tarvel::PrivacyPolicyController>();
        ASSERT_NE(controller, nullptr);
    }

    std::shared_ptr<vendors::ScreenUtilityStandIn> screenUtility =
        std::make_shared<vendors::ScreenUtilityStandIn>();
    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    // Not owned: it points to a component of the popup, which belongs to the engine.
    tarvel::PrivacyPolicyController* controller = nullptr;
};

TEST_F(PrivacyPolicyControllerTest, TheCanvasUsesTheDisplayDensityAndTheStartWidthIsLandscape)
{
    const engine::CanvasScaler* scaler = controller->_canvasScaler.Get();
    EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 2.5f);
    // The width is in canvas units, not pixels: 1280 / 2.5 = 512. The start widths below are
    // chosen around this value.
    const float width = controller->_safeAreaRect->Width();
    ASSERT_FLOAT_EQ(width, 512.0f);  // 1280 pixels at density 2.5

    struct Case
    {
        int startWidth;
        bool landscape;
    };
    // Landscape applies when the width is at least the start width: 512 against 512 is still
    // landscape, 513 is portrait. The last case, 481, comes after the portrait one and so checks
    // that the windows switch back.
    for (const Case c : {Case{511, true}, Case{512, true}, Case{513, false}, Case{481, true}})
    {
        controller->_landscapeStartWidth = c.startWidth;
        controller->UpdatePopupRect();
        tarvel::PrivacyWindowView* expected =
            c.landscape ? controller->_landscapeWindow.Get() : controller->_portraitWindow.Get();
        tarvel::PrivacyWindowView* other =
            c.landscape ? controller->_portraitWindow.Get() : controller->_landscapeWindow.Get();
        // Besides the window the controller reports, both objects are checked, since a switch that
        // left the old window active would show two at once.
        EXPECT_EQ(controller->CurrentWindow(), expected) << c.startWidth;
        EXPECT_TRUE(expected->GetGameObject().ActiveSelf()) << c.startWidth;
        EXPECT_FALSE(other->GetGameObject().ActiveSelf()) << c.startWidth;
    }
}

TEST_F(PrivacyPolicyControllerTest, ThePanelKeepsClearOfTheInsets)
{
    // The insets change after the popup's first layout, so UpdateSafeArea has to be called for
    // them to take effect.
    screenUtility->SetSafeAreaInsets({72, 40, 24, 40});  // top, right, bottom, left
    controller->UpdateSafeArea();
    const engine::RectTransform* panel = controller->_safeAreaRect.Get();
    // Anchors are shares of the screen in pixels, without the density: the left inset gives 40 /
    // 1280 = 0.03125.
    EXPECT_FLOAT_EQ(panel->AnchorMin().x, 40.0f / 1280.0f);
    // The vertical axis starts at the bottom, so the lower anchor takes the bottom inset and the
    // upper one the top: 24 / 720 is about 0.033, and 1 - 72 / 720 = 0.9.
    EXPECT_FLOAT_EQ(panel->AnchorMin().y, 24.0f / 720.0f);
    EXPECT_FLOAT_EQ(panel->AnchorMax().x, 1.0f - 40.0f / 1280.0f);
    EXPECT_FLOAT_EQ(panel->AnchorMax().y, 1.0f - 72.0f / 720.0f);
    // A zero size delta means that the anchors alone set the panel's width.
    EXPECT_FLOAT_EQ(panel->SizeDelta().x, 0.0f);
}

TEST_F(PrivacyPolicyControllerTest, PopupSizeIsTheRelativeShareCappedOnlyWhereACapIsSet)
{
    tarvel::PrivacyWindowView* window = controller->CurrentWindow();
    ASSERT_NE(window, nullptr);
    // The window's own rectangle is the base for the shares. Its size is read before the loop, and
    // the loop resizes a different rectangle, the popup's.
    auto* own = window->GetGameObject().GetComponent<engine::RectTransform>();
    const float width = own->Width();
    const float height = own->Height();
    struct Case
    {
        float share;
        int cap;
        float expectedWidth;
    };
    // A cap of 0 means no cap, and a cap above the share, such as 10000, changes nothing.
    // Fractions are cut off, not rounded: a width of 512 at 0.55 would be 281.6 and gives 281.
    for (const Case c :
         {Case{1.0f, 0, width}, Case{1.0f, 300, 300.0f}, Case{0.55f, 0, std::floor(width * 0.55f)},
          Case{0.5f, 10000, std::floor(width * 0.5f)}})
    {
        window->_widthRelativeToScreen = c.share;
        window->_maxWidth = c.cap;
        window->_heightRelativeToScreen = 0.5f;
        // Height has no cap in any of the cases, so it stays at half the window's height, cut to a
        // whole number, whatever the width does.
        window->_maxHeight = 0;
        // The fields are only inputs; the popup's rectangle changes when this call applies them.
        window->UpdateViewSize();
        EXPECT_FLOAT_EQ(window->PopupRect()->SizeDelta().x, c.expectedWidth) << c.share << " cap " << c.cap;
        EXPECT_FLOAT_EQ(window->PopupRect()->SizeDelta().y, std::floor(height * 0.5f));
    }
}

}  // namespace
}  // namespace consenttest
