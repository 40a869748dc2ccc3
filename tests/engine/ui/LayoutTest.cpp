/*
 * Builds small trees of rects with layout groups and size fitters, runs a layout pass and compares
 * the sizes and screen positions that come out. Changes to components and children show in the
 * rects after a pass, so each group of checks follows a forced update or rebuild. Text height
 * comes from a measurer that the fixture installs for all Text objects, which makes line breaks
 * predictable.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/SquareMeasurer.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

class LayoutTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Text::SetMeasurer(&measurer);
    }
    void TearDown() override
    {
        // Text holds a plain pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        Text::SetMeasurer(nullptr);
        UiFixture::TearDown();
    }
    SquareMeasurer measurer;
};

TEST_F(LayoutTest, AFittedColumnStacksItsChildrenAndShrinksWhenOneHides)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Section", canvas->GetTransform(), {0, 0}, {200, 10});
    // With the pivot on the top edge, growing from 10 to 75 high leaves the top at y = 300. A
    // centred pivot would push it up by half of the growth and shift the positions checked below.
    panel->SetPivot({0.5f, 1});
    VerticalLayoutGroup* column = panel->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->paddingLeft = column->paddingRight = column->paddingTop = column->paddingBottom = 10;
    column->spacing = 5;
    column->childControlWidth = true;
    column->childControlHeight = true;
    ContentSizeFitter* fitter = panel->GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    RectTransform* header = MakeRect("Header", panel->GetTransform(), {0, 0}, {50, 30});
    RectTransform* body = MakeRect("Body", panel->GetTransform(), {0, 0}, {50, 50});
    Text* text = body->GetGameObject().AddComponent<Text>();
    text->fontSize = 10;
    text->SetText("twenty-five characters...");  // two lines at 180 wide
    RectTransform* hidden = MakeRect("Hidden", panel->GetTransform(), {0, 0}, {50, 500});
    hidden->GetGameObject().SetActive(false);

    Canvas::ForceUpdateCanvases();
    // Top padding, header, one gap, two text lines of 10 and bottom padding make 75. The hidden
    // child adds neither its 500 nor a second gap.
    EXPECT_FLOAT_EQ(panel->Height(), 10 + 30 + 5 + 20 + 10);
    // The panel's 200 less 10 of padding on each side; the column controls the width, so the
    // header's own 50 is replaced.
    EXPECT_FLOAT_EQ(header->Width(), 180);
    EXPECT_FLOAT_EQ(text->LineCount(), 2);
    // The column hangs from the section's top edge (y = 300 on screen): header first, then the text.
    EXPECT_NEAR(header->ScreenRect().YMax(), 290, 1e-3f);
    EXPECT_NEAR(body->ScreenRect().YMax(), 290 - 30 - 5, 1e-3f);
    EXPECT_NEAR(body->ScreenRect().XMin(), 310, 1e-3f);

    // With one child left the gap goes too, which makes the height 50 instead of 55.
    body->GetGameObject().SetActive(false);  // folded
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_FLOAT_EQ(panel->Height(), 10 + 30 + 10);
    // Switched off before the body returns, so that the pass lays out 75 worth of content without
    // resizing the panel.
    fitter->SetEnabled(false);
    body->GetGameObject().SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(panel->Height(), 50);  // no fitter: the size stays as it was
}

TEST_F(LayoutTest, ARowKeepsUncontrolledSizesAndGrowsToItsContent)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect("Row", canvas->GetTransform(), {0, 0}, {10, 40});
    // The group is not told to control child sizes, so it just places them, and the fitter sets
    // the row's width to 20 + 4 + 30 = 54.
    row->GetGameObject().AddComponent<HorizontalLayoutGroup>()->spacing = 4;
    row->GetGameObject().AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    MakeRect("A", row->GetTransform(), {0, 0}, {20, 40});
    RectTransform* b = MakeRect("B", row->GetTransform(), {0, 0}, {30, 10});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(row->Width(), 54);
    EXPECT_EQ(b->GetRect().Size(), Vector2(30, 10));
    // The row grows evenly around x = 400, so its left edge is at 373; B follows after A's 20 and
    // the gap of 4, at 397.
    EXPECT_NEAR(b->ScreenRect().XMin(), 400 - 27 + 24, 1e-3f);
}

}  // namespace
}  // namespace uitest
