/*
 * Checks how a panel is adjusted for the part of the screen above the safe area. The fixture sets
 * a screen with a band at the top, builds a panel with or without a scaled canvas, and lets the
 * handler's Activate event call the method under test during the first frame. The band is measured
 * in pixels and has to be divided by the canvas scale before it changes the panel.
 */
#include "game/ui/SafeAreaHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

class SafeAreaHandlerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        engine::Input::State().SetScreenSize(1000, 2000);
        // The area starts at y = 0 and is 1900 high on a screen of 2000, so the missing 100 px lie
        // at the top.
        engine::Input::State().SetSafeArea({0.0f, 0.0f, 1000.0f, 1900.0f});  // a 100 px band on top
    }
    void TearDown() override
    {
        engine::Input::State().SetScreenSize(1280, 720);
        WalletFixture::TearDown();
    }
    // A 300 x 100 panel at (0, -50), under a canvas scaled by 2 or under no canvas at all.
    engine::RectTransform* MakePanel(bool withCanvas, void (game::SafeAreaHandler::*apply)())
    {
        engine::GameObject* parent = Make("Root");
        if (withCanvas)
        {
            parent->AddComponent<engine::RectTransform>();
            auto* scaler = parent->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            // Width and height give the same factor, 1000 / 500 = 2000 / 1000 = 2, so it does not
            // matter which of them the scaler matches.
            scaler->referenceResolution = {500.0f, 1000.0f};
            parent->AddComponent<engine::Canvas>();
        }
        engine::GameObject* panel = Make("Panel", parent);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({300.0f, 100.0f});
        rect->SetAnchoredPosition({0.0f, -50.0f});
        auto* handler = panel->AddComponent<game::SafeAreaHandler>();
        // The listener is added before the first frame, in which the handler raises Activate. The
        // member pointer is captured by value because the call comes after this line.
        handler->Activate.AddListener([handler, apply] { (handler->*apply)(); });
        Frames(1);
        return rect;
    }
};

TEST_F(SafeAreaHandlerTest, TheTopBandInCanvasUnitsGrowsMovesOrShrinksThePanel)
{
    // With a band of 50 units, the first method grows the height from 100 to 150 in place, the
    // second keeps the size and moves y from -50 to -100, and the third cuts the height to 50 and
    // moves y by half the band, to -75.
    struct Case
    {
        void (game::SafeAreaHandler::*apply)();
        engine::Vector2 size;
        engine::Vector2 position;
    } cases[] = {
        {&game::SafeAreaHandler::ApplySafeAreaWithSize, {300.0f, 150.0f}, {0.0f, -50.0f}},
        {&game::SafeAreaHandler::ApplySafeAreaWithHeight, {300.0f, 100.0f}, {0.0f, -100.0f}},
        {&game::SafeAreaHandler::ApplySafeAreaOffset, {300.0f, 50.0f}, {0.0f, -75.0f}},
    };
    // Each case gets a new panel, so one adjustment is never added on top of another.
    for (const Case& c : cases)
    {
        engine::RectTransform* rect = MakePanel(true, c.apply);  // 100 px / 2 = 50 canvas units
        EXPECT_EQ(rect->SizeDelta(), c.size);
        EXPECT_EQ(rect->AnchoredPosition(), c.position);
    }
}

// The screen still has its band, but without a canvas there is no scale to convert it, so the
// panel keeps its size.
TEST_F(SafeAreaHandlerTest, NoCanvasGivesNoInset)
{
    engine::RectTransform* rect = MakePanel(false, &game::SafeAreaHandler::ApplySafeAreaWithSize);
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{300.0f, 100.0f}));
}

}  // namespace
}  // namespace metatest
