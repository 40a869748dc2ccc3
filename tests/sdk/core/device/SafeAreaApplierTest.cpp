#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/device/CanvasSafeAreaApplier.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/Natives.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace tarvel
{
namespace
{

using engine::Rect;
using engine::Vector2;

class SafeAreaApplierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        // Install hands back the store that was in place; it is kept so TearDown can restore it,
        // and the tests write to memory meanwhile.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        vendors::Natives::Install(screen);
        vendors::Natives::Install(screenUtility);
        SetScreen(1080, 1920);
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
        vendors::Natives::Reset();
        engine::Input::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // The UI and the native side see the same screen.
    void SetScreen(int width, int height)
    {
        screen->SetSize(width, height);
        engine::Input::State().SetScreenSize(width, height);
    }

    // A canvas at the given scale with one panel stretched over it; the applier is set up before its
    // object becomes active, as a scene load would.
    CanvasSafeAreaApplier* MakeSafeCanvas(float scale, InsetsType insetsType, bool listAGonePanel = false)
    {
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        object->SetActive(false);
        object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::CanvasScaler>()->scaleFactor = scale;
        engine::GameObject* panelObject = engine::GameObject::Create("Panel", &object->GetTransform());
        panel = panelObject->AddComponent<engine::RectTransform>();
        // Stretched anchors with a zero size delta make the panel cover its parent. From there,
        // size delta is the change against the canvas size and anchored position is the shift of
        // the panel, both in canvas units.
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetSizeDelta({0, 0});
        auto* applier = object->AddComponent<CanvasSafeAreaApplier>();
        applier->SetInsetsType(insetsType);
        applier->SafeAreaTransforms().push_back(panel);
        if (listAGonePanel)
        {
            // The entry stays in the list although its object is destroyed before the applier
            // wakes. Fitting has to pass over it and still reach the live panel.
            engine::GameObject* gone = engine::GameObject::Create("Gone", &object->GetTransform());
            applier->SafeAreaTransforms().push_back(gone->AddComponent<engine::RectTransform>());
            engine::Object::Destroy(gone);
        }
        // Everything the applier reads is in place by now; activation is what lets it fit the
        // panel.
        object->SetActive(true);
        return applier;
    }

    static void ExpectVector(const Vector2& actual, const Vector2& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }
    // The tolerance is wider than for vectors because these values are screen pixels, multiplied
    // up by the canvas scale.
    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
        EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what;
        EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what;
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    // The fixture shares these objects with Natives, so a test can change the insets after they
    // were installed.
    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    std::shared_ptr<vendors::ScreenUtilityStandIn> screenUtility =
        std::make_shared<vendors::ScreenUtilityStandIn>();
    engine::RectTransform* panel = nullptr;
};

// The panel's offsets and, in screen pixels on a 1080 x 1920 screen, where it ends up: inside the insets.
TEST_F(SafeAreaApplierTest, PanelIsFittedInsideTheInsetsThroughItsRectTransform)
{
    struct Case
    {
        const char* name;
        vendors::NativeInsets safeArea;    // native: top, right, bottom, left
        vendors::NativeInsets systemBars;  // native: top, right, bottom, left
        Rect platformSafeArea;             // y from the bottom
        // Chooses which of the two native inset sets counts: the last case has 100 on the right in
        // safeArea, but SystemBars leaves the width alone.
        InsetsType insetsType;
        float scale;
        // Minus the insets of both sides, divided by the scale. With top 30, right 20, bottom 40,
        // left 10 at scale 0.5: x is -(10 + 20) / 0.5 = -60 and y is -(30 + 40) / 0.5 = -140.
        Vector2 sizeDelta;
        // Half the difference of opposite insets, divided by the scale, because the panel's middle
        // moves away from the larger one. Same case: x is (10 - 20) / 2 / 0.5 = -10 and y is (40 -
        // 30) / 2 / 0.5 = 10.
        Vector2 anchoredPosition;
        // The same result without the scale: the panel starts at left 10, bottom 40 and measures
        // 1080 - 30 = 1050 by 1920 - 70 = 1850.
        Rect onScreen;
    };
    const Rect fullScreen(0, 0, 1080, 1920);
    // The platform rectangle counts from the bottom, so a height of 1840 out of 1920 means 80
    // taken at the top. It is combined with the native right inset of 10, each on its own side.
    const std::vector<Case> cases = {
        {"right 100 at scale 2",
         {0, 100, 0, 0},
         {},
         fullScreen,
         InsetsType::All,
         2.0f,
         {-50, 0},
         {-25, 0},
         {0, 0, 980, 1920}},
        {"platform top reservation of 80 beside native right 10",
         {0, 10, 0, 0},
         {},
         {0, 0, 1080, 1840},
         InsetsType::All,
         1.0f,
         {-10, -80},
         {-5, -40},
         {0, 0, 1070, 1840}},
        {"every side at scale 0.5",
         {30, 20, 40, 10},
         {},
         fullScreen,
         InsetsType::All,
         0.5f,
         {-60, -140},
         {-10, 10},
         {10, 40, 1050, 1850}},
        {"system bars only",
         {0, 100, 0, 0},
         {24, 0, 48, 0},
         fullScreen,
         InsetsType::SystemBars,
         2.0f,
         {0, -36},
         {0, 6},
         {0, 48, 1080, 1848}},
    };
    Tarvel::Instance();  // binds the screen utility and the orientation service
    for (const Case& c : cases)
    {
        screenUtility->SetSafeAreaInsets(c.safeArea);
        screenUtility->SetSystemBarsInsets(c.systemBars);
        screen->SetSafeArea(c.platformSafeArea);
        // Each pass adds another canvas and repoints panel to it; canvases of earlier cases remain
        // until TearDown.
        MakeSafeCanvas(c.scale, c.insetsType, true);
        ExpectVector(panel->SizeDelta(), c.sizeDelta, std::string(c.name) + ": size delta");
        ExpectVector(panel->AnchoredPosition(), c.anchoredPosition, std::string(c.name) + ": position");
        ExpectRect(panel->ScreenRect(), c.onScreen, std::string(c.name) + ": on screen");
    }
}

// A scene loaded before the SDK made its services: the panel is fitted once the screen utility is bound
// and refitted on rotation once the orientation service is; a disabled applier no longer follows.
TEST_F(SafeAreaApplierTest, ServicesBoundLaterAreTakenUpAndRotationRefits)
{
    screenUtility->SetSafeAreaInsets({0, 100, 0, 0});
    CanvasSafeAreaApplier* applier = MakeSafeCanvas(2.0f, InsetsType::All);
    // The inset is already there, but no service is bound to report it, so the panel keeps its
    // full size.
    ExpectVector(panel->SizeDelta(), {0, 0}, "before the SDK");

    Tarvel::Instance();
    // No frame has run since the canvas was made: binding the screen utility is enough to trigger
    // the fit.
    ExpectVector(panel->SizeDelta(), {-50, 0}, "screen utility bound");
    ExpectVector(panel->AnchoredPosition(), {-25, 0}, "screen utility bound");

    // One frame passes in portrait first, so that the new screen size shows up as a change between
    // two frames.
    engine::Runtime::Frame(1.0f / 60.0f);
    SetScreen(1920, 1080);
    screenUtility->SetSafeAreaInsets({0, 0, 0, 120});  // the notch is on the left now
    engine::Runtime::Frame(1.0f / 60.0f);
    // Left 120 at scale 2 gives -120 / 2 = -60 in width and 120 / 2 / 2 = 30 to the right; on
    // screen the panel begins at 120 and is 1920 - 120 = 1800 wide.
    ExpectVector(panel->SizeDelta(), {-60, 0}, "rotated");
    ExpectVector(panel->AnchoredPosition(), {30, 0}, "rotated");
    ExpectRect(panel->ScreenRect(), {120, 0, 1800, 1080}, "rotated");

    applier->SetEnabled(false);
    SetScreen(1080, 1920);
    screenUtility->SetSafeAreaInsets({0, 100, 0, 0});
    engine::Runtime::Frame(1.0f / 60.0f);
    // The screen turned back and a frame passed, yet the landscape values stay.
    ExpectVector(panel->SizeDelta(), {-60, 0}, "disabled");
    applier->SetEnabled(true);
    // Enabling refits at once, without waiting for a frame or another rotation.
    ExpectVector(panel->SizeDelta(), {-50, 0}, "enabled again");
    ExpectVector(panel->AnchoredPosition(), {-25, 0}, "enabled again");
}

// The SDK's root object (which carries the orientation service) may go first, as at quit.
TEST_F(SafeAreaApplierTest, OutlivesTheOrientationService)
{
    Tarvel::Instance();
    CanvasSafeAreaApplier* applier = MakeSafeCanvas(1.0f, InsetsType::All);
    // The applier is still enabled here, so whatever it holds on the service outlives the service
    // itself.
    engine::Object::Destroy(Tarvel::Instance().RootObject());
    engine::Runtime::Frame(1.0f / 60.0f);
    // Switching off and on makes the applier let go of, and look again for, a service that is no
    // longer there. Getting past these calls is the point of the test.
    applier->SetEnabled(false);
    applier->SetEnabled(true);
    engine::Object::Destroy(&applier->GetGameObject());
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
}

}  // namespace
}  // namespace tarvel
