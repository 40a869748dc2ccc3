/*
 * Checks the launcher from the drag on the screen to the impulse on the car. Most tests call
 * TryStartDrag(), UpdateDrag() and Release() directly, and the one about the interface sends mouse
 * input through the engine instead. A drag in pixels becomes a pull and a side offset in metres,
 * which set the car's position and facing and the launch force between a minimum and the maximum
 * for the rope level. Pull, force and car position can be read right after a drag call, while the
 * rope, the tension bar and the label need a frame.
 */
#include "game/run/Slingshot.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using engine::Vector2;
using engine::Vector3;
using game::Slingshot;

class SlingshotTest : public GameManagerFixture
{
protected:
    // A launcher at the origin facing +z (no posts), holding a car body, started.
    Slingshot* MakeSlingshot(bool withUpgrades = true)
    {
        if (withUpgrades)
            upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
        body = MakeCarBody();
        slingshot = Make("Slingshot")->AddComponent<Slingshot>();
        // Assigned before the first frame, so the launcher already has its car when startup runs.
        slingshot->projectile = body;
        Frames(1);
        return slingshot;
    }

    // Drags from the screen centre by (dx, dy) pixels.
    void Drag(float dx, float dy)
    {
        // The centre of a 1280 x 720 screen. Screen y grows upwards, so a negative dy drags down
        // the screen, which pulls the car back.
        const Vector2 start(640.0f, 360.0f);
        slingshot->TryStartDrag(start);
        slingshot->UpdateDrag(Vector2(start.x + dx, start.y + dy));
    }

    // Filled by MakeSlingshot(), or by hand in the rope test. They point into the current scene,
    // so after TearDown() they must be assigned again before use. The upgrade manager stays null
    // when a test asks for none.
    game::UpgradeManager* upgrades = nullptr;
    engine::RigidBody* body = nullptr;
    Slingshot* slingshot = nullptr;
};

TEST_F(SlingshotTest, MaximumForceFollowsTheRopeLevelClampedToTheTable)
{
    MakeSlingshot();
    // Level n reads entry n - 1, so level 7 gives 70. Levels past the end take the last entry,
    // 400, and levels below 1 take the first, 10.
    slingshot->forceLevels.clear();
    for (int i = 1; i <= 40; ++i)
        slingshot->forceLevels.push_back(static_cast<float>(i * 10));
    struct Case
    {
        int ropeLevel;
        float expected;
    } cases[] = {{1, 10.0f}, {7, 70.0f}, {40, 400.0f}, {45, 400.0f}, {0, 10.0f}, {-3, 10.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ropeLevel);
        upgrades->SetRopeLevel(c.ropeLevel);
        EXPECT_EQ(slingshot->GetMaxForceForLevel(c.ropeLevel), c.expected);
        EXPECT_EQ(slingshot->CurrentMaxForce(), slingshot->GetMaxForceForLevel(upgrades->RopeLevel()));
    }

    // The last row asked for level -3, for which the table gives 10. Reading 100 therefore shows
    // that the fixed maximum is used, here with the upgrade switched off and below with an empty
    // table.
    slingshot->useRopeLevelUpgrade = false;
    EXPECT_EQ(slingshot->CurrentMaxForce(), 100.0f);
    slingshot->useRopeLevelUpgrade = true;
    slingshot->forceLevels.clear();
    EXPECT_EQ(slingshot->CurrentMaxForce(), 100.0f);
}

TEST_F(SlingshotTest, MaximumForceWithoutUpgradeManagerIsTheFixedMaximum)
{
    MakeSlingshot(false);
    // The table is filled with a value other than 100, so reading it by mistake would show.
    slingshot->forceLevels.assign(40, 150.0f);
    EXPECT_EQ(slingshot->CurrentMaxForce(), 100.0f);
}

TEST_F(SlingshotTest, PullGeometryAndForce)
{
    MakeSlingshot();
    // Equal entries make the maximum independent of the rope level.
    slingshot->forceLevels.assign(40, 210.0f);  // min 10, max 210: force = 10 + 200 t
    const float h = static_cast<float>(engine::Screen::Height());
    const float w = static_cast<float>(engine::Screen::Width());
    // Half the screen height stands for 5 m of pull and half the width for 4 m to the side. The
    // force starts to rise at 0.5 m, so t = (pull - 0.5) / 4.5: a pull of 2.75 m gives t = 0.5 and
    // 10 + 200 x 0.5 = 110. An upward drag counts as no pull, and a sideways drag moves the car
    // without adding force.
    struct Case
    {
        const char* what;
        float dx, dy;       // pixels
        float pull;         // metres
        float force;        // N s
        Vector3 carOffset;  // from the launch point (m)
    } cases[] = {
        {"straight up the screen", 0.0f, 0.4f * h, 0.0f, 10.0f, Vector3(0, 0, 0)},
        {"the minimum pull", 0.0f, -0.05f * h, 0.5f, 10.0f, Vector3(0, 0, -0.5f)},
        {"halfway between", 0.0f, -0.275f * h, 2.75f, 110.0f, Vector3(0, 0, -2.75f)},
        {"half the screen: full pull", 0.0f, -0.5f * h, 5.0f, 210.0f, Vector3(0, 0, -5.0f)},
        {"further stays on the ellipse", 0.0f, -0.9f * h, 5.0f, 210.0f, Vector3(0, 0, -5.0f)},
        {"sideways only", 0.25f * w, 0.0f, 0.0f, 10.0f, Vector3(2.0f, 0, 0)},
        // q = (4/5)^2 + (4/4)^2 = 1.64: both scaled by 1/sqrt(1.64)
        {"corner clamped", 0.5f * w, -0.4f * h, 4.0f / std::sqrt(1.64f),
         10.0f + 200.0f * (4.0f / std::sqrt(1.64f) - 0.5f) / 4.5f,
         Vector3(4.0f / std::sqrt(1.64f), 0, -4.0f / std::sqrt(1.64f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the car back at the launch point, so the row does not build on the drag before it.
        slingshot->ResetProjectile();
        Drag(c.dx, c.dy);
        EXPECT_NEAR(slingshot->CurrentPullDistance(), c.pull, 1e-4f);
        EXPECT_NEAR(slingshot->CurrentForce(), c.force, 1e-3f);
        const Vector3 p = body->GetTransform().Position() - slingshot->startPosition;
        EXPECT_NEAR(p.x, c.carOffset.x, 1e-4f);
        EXPECT_NEAR(p.y, c.carOffset.y, 1e-4f);
        EXPECT_NEAR(p.z, c.carOffset.z, 1e-4f);
    }
}

TEST_F(SlingshotTest, SidewaysPullAimsTheCarAcrossTheLaunchPoint)
{
    MakeSlingshot();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Inside the ellipse, since (2/5)^2 + (2/4)^2 = 0.41 is below 1, so neither distance is scaled
    // down.
    Drag(0.25f * w, -0.2f * h);  // 2 m right, 2 m back
    const Vector3 forward = body->GetTransform().Forward();
    // Looks at the point 1 m ahead of the launch point: (-2, 0, 3) normalised.
    EXPECT_NEAR(forward.x, -2.0f / std::sqrt(13.0f), 1e-4f);
    EXPECT_NEAR(forward.z, 3.0f / std::sqrt(13.0f), 1e-4f);
}

TEST_F(SlingshotTest, ZeroAuthoredExtentsGiveNoPullInsteadOfNaN)
{
    // The same drag is used for all rows: a quarter of the height, which is 2.5 m with the normal
    // settings. A zero on the horizontal axis must leave that pull intact, while a zero on the
    // vertical axis removes it.
    struct Case
    {
        const char* what;
        float verticalPercent, horizontalPercent, maxPull, maxSide;
        float expectedPull;
    } cases[] = {
        {"vertical percent 0", 0.0f, 50.0f, 5.0f, 4.0f, 0.0f},
        {"horizontal percent 0", 50.0f, 0.0f, 5.0f, 4.0f, 2.5f},
        {"max pull 0", 50.0f, 50.0f, 0.0f, 4.0f, 0.0f},
        {"max side 0", 50.0f, 50.0f, 5.0f, 0.0f, 2.5f},
        {"everything 0", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    MakeSlingshot();
    auto* bar = Make("Bar")->AddComponent<engine::Image>();
    slingshot->tensionFillImage = bar;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        slingshot->ResetProjectile();
        slingshot->dragVerticalPercent = c.verticalPercent;
        slingshot->dragHorizontalPercent = c.horizontalPercent;
        slingshot->maxPullDistance = c.maxPull;
        slingshot->maxSideDistance = c.maxSide;
        Drag(0.1f * w, -0.25f * h);
        Frames(1);  // rope and tension bar
        const Vector3 p = body->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_NEAR(slingshot->CurrentPullDistance(), c.expectedPull, 1e-4f);
        EXPECT_TRUE(std::isfinite(slingshot->CurrentForce()));
        EXPECT_TRUE(std::isfinite(bar->FillAmount()));
        // The bar shows the pull as a share of the maximum, which would be 0 / 0 here. It has to
        // come out empty, with the force at its minimum.
        if (c.maxPull == 0.0f)
        {
            EXPECT_EQ(bar->FillAmount(), 0.0f);
            EXPECT_EQ(slingshot->CurrentForce(), slingshot->minForce);
        }
    }
}

// The tension label shows the pull of the frame, in the format of the frame, even over a text written
// by something else meanwhile.
TEST_F(SlingshotTest, TheTensionLabelFollowsThePullItsFormatAndOutsideWrites)
{
    MakeSlingshot();
    auto* label = Make("Tension")->AddComponent<engine::Text>();
    slingshot->tensionText = label;
    const float h = static_cast<float>(engine::Screen::Height());
    Drag(0.0f, -0.275f * h);  // 2.75 of 5 m
    Frames(1);
    EXPECT_EQ(label->GetText(), "55%");
    Frames(1);
    EXPECT_EQ(label->GetText(), "55%");
    // The pull has not changed since the last frame, so an update skipped for that reason alone
    // would leave this foreign text standing.
    label->SetText("something else");
    Frames(1);
    EXPECT_EQ(label->GetText(), "55%");
    // Again the pull stays the same and just the format changes; F1 asks for one decimal place.
    slingshot->tensionTextFormat = "{0:F1} %";
    Frames(1);
    EXPECT_EQ(label->GetText(), "55.0 %");
    // Continues the drag already in progress. Half the screen height is the full 5 m.
    slingshot->UpdateDrag(Vector2(640.0f, 360.0f - 0.5f * h));
    Frames(1);
    EXPECT_EQ(label->GetText(), "100.0 %");
}

TEST_F(SlingshotTest, RopeWithTooFewSegmentsStillHasTwoFinitePoints)
{
    // A line needs two points, so both counts must be raised to two, and spacing the points must
    // not divide by zero.
    for (int segments : {0, 1})
    {
        SCOPED_TRACE(segments);
        TearDown();
        SetUp();
        auto* left = Make("Left");
        left->GetTransform().SetPosition(Vector3(-2.0f, 0.5f, 0.0f));
        auto* right = Make("Right");
        right->GetTransform().SetPosition(Vector3(2.0f, 0.5f, 0.0f));
        body = MakeCarBody();
        slingshot = Make("Slingshot")->AddComponent<Slingshot>();
        slingshot->projectile = body;
        // The posts are set before the first frame. The test assigns no rope, so the one read
        // below was supplied by the launcher itself.
        slingshot->leftPost = &left->GetTransform();
        slingshot->rightPost = &right->GetTransform();
        slingshot->ropeSegments = segments;
        Frames(2);
        engine::LineRenderer* rope = slingshot->rope.Get();
        ASSERT_NE(rope, nullptr);
        ASSERT_EQ(rope->PositionCount(), 2);
        for (const Vector3& p : rope->Positions())
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(SlingshotTest, GeneratedForceTableMatchesTheDocumentedOne)
{
    MakeSlingshot();
    slingshot->GenerateForceTable(50.0f, 200.0f, 40, 1.0f, 5.0f);
    // The values rise by about 2.27 inside a group of five and by five times that, about 11.36,
    // between groups: 59 is followed by 70 and 80 by 91. The last entry would come to about 202
    // and is capped at the maximum of 200.
    const std::vector<float> expected = {50,  52,  55,  57,  59,  70,  73,  75,  77,  80,  91,  93,  95,  98,
                                         100, 111, 114, 116, 118, 120, 132, 134, 136, 139, 141, 152, 155, 157,
                                         159, 161, 173, 175, 177, 180, 182, 193, 195, 198, 200, 200};
    EXPECT_EQ(slingshot->forceLevels, expected);
}

TEST_F(SlingshotTest, ReleaseBelowTheMinimumSnapsBackAndKeepsTheLastPull)
{
    MakeSlingshot();
    Drag(0.0f, -0.04f * static_cast<float>(engine::Screen::Height()));  // 0.4 m
    // 0.4 m is under the 0.5 m minimum, so the car returns to its start and stays kinematic. The
    // pull distance is kept, so it does not tell where the car is after a release.
    slingshot->Release();
    EXPECT_FALSE(slingshot->IsLaunched());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetTransform().Position(), slingshot->startPosition);
    EXPECT_NEAR(slingshot->CurrentPullDistance(), 0.4f, 1e-4f);  // the bar keeps showing the last pull

    Drag(0.0f,
         -0.2f * static_cast<float>(engine::Screen::Height()));  // 2 m: launches without a run controller
    const float force = slingshot->CurrentForce();
    slingshot->Release();
    EXPECT_TRUE(slingshot->IsLaunched());
    EXPECT_FALSE(body->IsKinematic());
    Frames(3);  // the impulse lands at the next physics step: dv = force / mass along the car's facing
    // The wide tolerance leaves room for what the physics steps in these three frames do to the
    // speed besides the impulse.
    EXPECT_NEAR(body->Velocity().z, force / body->Mass(), 0.5f);
    slingshot->TryStartDrag(Vector2(10.0f, 10.0f));
    EXPECT_FALSE(slingshot->isDragging);  // no new drag until the next reset
}

TEST_F(SlingshotTest, APullThatStartsOnTheUiLeavesTheBandAlone)
{
    MakeSlingshot();
    engine::Input::Install();
    engine::EventSystem::Install();
    engine::Input::State().SetScreenSize(1280, 720);
    engine::GameObject* overlay = Make("Overlay");
    overlay->AddComponent<engine::Canvas>();
    overlay->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &overlay->GetTransform());
    // Centred on 1280 x 720, the panel covers x from 440 to 840 and y from 160 to 560.
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(400.0f, 400.0f));  // at the centre
    panel->AddComponent<engine::Image>();

    // A full pull with the mouse (finger 0): once from the panel, once from beside it.
    auto pull = [](Vector2 from)
    {
        // The pointer is placed before the button goes down, so the press lands at the wanted
        // spot. Press, move and release get a frame apiece, because the launcher has to see them
        // as separate steps.
        engine::Input::State().InjectMousePosition(from);
        engine::Input::State().InjectMouseButton(0, true);
        Frames(1);
        // 300 of 720 pixels is a pull of about 4.2 m, well over the minimum, so a drag that was
        // accepted does launch.
        engine::Input::State().InjectMousePosition(Vector2(from.x, from.y - 300.0f));
        Frames(1);
        engine::Input::State().InjectMouseButton(0, false);
        Frames(1);
    };
    // Starts on the panel and ends at y = 100, below it. Where the press began decides, so leaving
    // the panel later does not start a drag.
    pull(Vector2(640.0f, 400.0f));
    EXPECT_FALSE(slingshot->isDragging);
    EXPECT_FALSE(slingshot->IsLaunched());
    pull(Vector2(100.0f, 700.0f));
    EXPECT_TRUE(slingshot->IsLaunched());
    // Undoes the Install() above for the tests that follow. The checks before it are EXPECT and
    // not ASSERT, so a failed one does not skip this step.
    engine::EventSystem::Reset();
}

}  // namespace
}  // namespace runtest
