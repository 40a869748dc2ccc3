#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

using RectTransformTest = UiFixture;

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits)
{
    Canvas* canvas = MakeCanvas("Canvas");
    CanvasScaler* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2.0f;
    RectTransform* root = canvas->GetRectTransform();
    ExpectRect(root->GetRect(), Rect(-200, -150, 400, 300));
    ExpectRect(root->ScreenRect(), Rect(0, 0, 800, 600));
    EXPECT_FLOAT_EQ(canvas->GetTransform().LocalScale().x, 2.0f);

    Input::State().SetScreenSize(1000, 500);  // the canvas follows the screen at the next read
    ExpectRect(root->ScreenRect(), Rect(0, 0, 1000, 500));
    EXPECT_FLOAT_EQ(root->Width(), 500.0f);
}

TEST_F(RectTransformTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace)
{
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(scaler.ScaleFactorFor(540, 1920), 0.5f, 1e-6f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler.ScaleFactorFor(540, 1920), 1.0f, 1e-6f);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFactorFor(540, 3840), 1.0f, 1e-6f);  // half as wide, twice as tall
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndItsScreenCorners)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->GetGameObject().AddComponent<CanvasScaler>()->scaleFactor = 2.0f;  // canvas is 400 x 300 units
    RectTransform* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {0, 0});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 0.5f});  // stretched over the bottom half
    panel->SetSizeDelta({-20, 0});   // 10 units in from each side
    ExpectRect(panel->GetRect(), Rect(-190, -75, 380, 150));
    ExpectRect(panel->ScreenRect(), Rect(20, 0, 760, 300));

    RectTransform* corner = MakeRect("Corner", panel->GetTransform(), {5, -5}, {40, 20});
    corner->SetAnchorMin({0, 1});
    corner->SetAnchorMax({0, 1});
    corner->SetPivot({0, 1});
    ExpectRect(corner->ScreenRect(), Rect(30, 250, 80, 40));

    // A wider screen widens the stretched panel and carries the corner-anchored child along.
    Input::State().SetScreenSize(1000, 600);
    ExpectRect(corner->ScreenRect(), Rect(30, 250, 80, 40));
    ExpectRect(panel->ScreenRect(), Rect(20, 0, 960, 300));
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(5, -5));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Box", canvas->GetTransform(), {10, 20}, {50, 50});
    EXPECT_EQ(rect->GetTransform().LocalPosition(), Vector3(10, 20, 0));
    rect->GetTransform().SetLocalPosition({-30, 40, 0});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-30, 40));
    rect->SetAnchoredPositionY(0);
    EXPECT_EQ(rect->GetTransform().LocalPosition(), Vector3(-30, 0, 0));
    EXPECT_EQ(rect->ScreenPoint(), Vector2(370, 300));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalSpaceThroughScaleAndRotation)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Dial", canvas->GetTransform(), {100, 0}, {100, 50});
    rect->GetTransform().SetLocalEulerAngles({0, 0, 90});
    rect->GetTransform().SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({500, 340}, local));  // 40 px above the pivot at (500, 300)
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(rect->ContainsScreenPoint({500, 395}));   // the rect is 200 px tall on screen now
    EXPECT_FALSE(rect->ContainsScreenPoint({560, 300}));  // and 100 px wide
}

}  // namespace
// A setter on a rect three levels down brings every level above it up to date first (here after the
// screen grew), then keeps the anchored position through the change, or takes the one given.
TEST_F(RectTransformTest, SettersDeepInAChainSyncEveryLevelAboveFirst)
{
    struct Case
    {
        const char* name;
        void (*set)(RectTransform&);
        Vector3 leafLocal;  // against the bottom-left corner of the box, (-100, -100)
    };
    const Case cases[] = {
        {"anchor min",
         [](RectTransform& r) {
             r.SetAnchorMin({0, 0});
         },
         {-95, -95, 0}},
        {"anchor max",
         [](RectTransform& r) {
             r.SetAnchorMax({1, 1});
         },
         {-45, -45, 0}},
        {"pivot",
         [](RectTransform& r) {
             r.SetPivot({0, 0});
         },
         {-95, -95, 0}},
        {"size",
         [](RectTransform& r) {
             r.SetSizeDelta({40, 40});
         },
         {-95, -95, 0}},
        {"anchored position",
         [](RectTransform& r) {
             r.SetAnchoredPosition({7, 7});
         },
         {-93, -93, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::State().SetScreenSize(800, 600);
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {-100, -100});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});  // the screen less 50 units on each side
        RectTransform* box = MakeRect("Box", panel->GetTransform(), {0, 0}, {100, 100});
        box->SetAnchorMin({1, 1});
        box->SetAnchorMax({1, 1});
        box->SetPivot({1, 1});  // in the panel's top-right corner
        RectTransform* leaf = MakeRect("Leaf", box->GetTransform(), {5, 5}, {20, 20});
        leaf->SetAnchorMin({0, 0});
        leaf->SetAnchorMax({0, 0});
        ASSERT_EQ(box->GetTransform().LocalPosition(), Vector3(350, 250, 0));

        Input::State().SetScreenSize(1000, 600);
        c.set(*leaf);
        EXPECT_EQ(box->GetTransform().LocalPosition(), Vector3(450, 250, 0));
        EXPECT_EQ(leaf->GetTransform().LocalPosition(), c.leafLocal);
        Object::Destroy(&canvas->GetGameObject());
        Runtime::Frame(0.0f);
    }
}

}  // namespace uitest

namespace uitest
{
namespace
{

// A canvas sync finds each rect's child rects again only after the tree changed. After each change of the
// tree below, the panel grows and the canvases sync: a rect still under the panel follows its top-right
// corner, one no longer synced under it (moved away, being destroyed, its rect being destroyed) stays
// where it was.
TEST_F(RectTransformTest, ACanvasSyncSeesEveryChangeOfTheTreeSinceTheLastOne)
{
    struct Case
    {
        const char* change;
        // Returns the transform to look at; `corner` is a rect in the panel's top-right corner, `other` a
        // root object without a rect.
        Transform& (*apply)(RectTransform& panel, RectTransform& corner, Transform& other);
        bool follows;
    };
    auto cornerRect = [](RectTransform& r)
    {
        r.SetAnchorMin({1, 1});
        r.SetAnchorMax({1, 1});
    };
    static auto anchorInCorner = +cornerRect;
    const Case cases[] = {
        {"a rect created under the panel",
         [](RectTransform& panel, RectTransform&, Transform&) -> Transform&
         {
             RectTransform* r =
                 GameObject::Create("New", &panel.GetTransform())->AddComponent<RectTransform>();
             anchorInCorner(*r);
             return r->GetTransform();
         },
         true},
        {"a rect moved under the panel",
         [](RectTransform& panel, RectTransform&, Transform& other) -> Transform&
         {
             RectTransform* r = GameObject::Create("Moved", &other)->AddComponent<RectTransform>();
             anchorInCorner(*r);
             r->GetTransform().SetParent(&panel.GetTransform(), false);
             r->SetAnchoredPosition({0, 0});  // the local position kept through the move was the truth
             return r->GetTransform();
         },
         true},
        {"a rect added to a plain child",
         [](RectTransform& panel, RectTransform&, Transform&) -> Transform&
         {
             GameObject* plain = GameObject::Create("Plain", &panel.GetTransform());
             (void)panel.GetTransform().GetChild(0);
             RectTransform* r = plain->AddComponent<RectTransform>();
             anchorInCorner(*r);
             return plain->GetTransform();
         },
         true},
        {"the rect moved away",
         [](RectTransform&, RectTransform& corner, Transform& other) -> Transform&
         {
             corner.GetTransform().SetParent(&other, false);
             return corner.GetTransform();
         },
         false},
        {"the rect's object being destroyed",
         [](RectTransform&, RectTransform& corner, Transform&) -> Transform&
         {
             Object::Destroy(&corner.GetGameObject());
             return corner.GetTransform();
         },
         false},
        {"the rect being destroyed, its object kept",
         [](RectTransform&, RectTransform& corner, Transform&) -> Transform&
         {
             Object::Destroy(&corner);
             return corner.GetTransform();
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {200, 200});
        RectTransform* corner = MakeRect("Corner", panel->GetTransform(), {0, 0}, {10, 10});
        anchorInCorner(*corner);
        Transform& other = GameObject::Create("Other")->GetTransform();
        Canvas::ForceUpdateCanvases();
        ASSERT_EQ(corner->GetTransform().LocalPosition(), Vector3(100, 100, 0));

        Transform& looked = c.apply(*panel, *corner, other);
        panel->SetSizeDelta({300, 300});
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(looked.LocalPosition(), c.follows ? Vector3(150, 150, 0) : Vector3(100, 100, 0));
        Object::Destroy(&canvas->GetGameObject());
        Object::Destroy(&other.GetGameObject());
        Runtime::Frame(0.0f);
    }
}

}  // namespace
}  // namespace uitest
