/*
 * Sends simulated presses, moves and releases at screen positions and checks which widget reacts.
 * The fixture sets up two overlapping buttons whose listeners append to a shared list, and each
 * test changes one influence on the routing, such as groups, canvas order, raycast targets or
 * masks, before it points again. Recorder stands in where the raw events matter and not the
 * resulting click. Rect positions are offsets from the middle of the screen at (400, 300), while
 * pointer positions count from its corner.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

// Records the pointer events it receives, with the drag deltas.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler
{
public:
    std::vector<std::string> events;
    std::vector<Vector2> deltas;
    bool throwOnDown = false;
    void OnPointerDown(PointerEventData&) override
    {
        // Recorded before the throw, so the log shows that the handler was reached.
        events.push_back("down");
        if (throwOnDown)
            throw std::runtime_error("boom");
    }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override
    {
        events.push_back("drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class PointerRoutingTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        // Back covers x from 300 to 500 and Front from 350 to 550, both with y from 200 to 400.
        // The points used in the tests follow from these ranges: 420 lies in both, 320 in Back
        // alone and 520 in Front alone.
        back = MakeWidget<Button>("Back", canvas->GetTransform(), {0, 0}, {200, 200});
        front = MakeWidget<Button>("Front", canvas->GetTransform(), {50, 0},
                                   {200, 200});  // later sibling: on top
        back->onClick.AddListener([this] { clicks.push_back("Back"); });
        front->onClick.AddListener([this] { clicks.push_back("Front"); });
    }
    Canvas* canvas = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> clicks;
    const Vector2 overlap{420, 300};  // inside both buttons
    const Vector2 backOnly{320, 300};
};

TEST_F(PointerRoutingTest, TheTopmostWidgetTakesTheClick)
{
    Click(overlap);
    Click(backOnly);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
    Click({10, 10});  // nothing there
    EXPECT_EQ(clicks.size(), 2u);
}

// The two flags act at different stages. Without blocksRaycasts the front button is not hit at all
// and the press reaches the one behind it; without interactable it is still hit, so it swallows
// the press and neither button clicks.
TEST_F(PointerRoutingTest, CanvasGroupsDecideWhetherTheFrontWidgetCatchesThePointer)
{
    struct Case
    {
        const char* name;
        bool interactable;
        bool blocksRaycasts;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"blocking and interactable", true, true, {"Front"}},
        {"not blocking lets the press through", true, false, {"Back"}},
        {"not interactable still catches it, and ignores it", false, true, {}},
    };
    for (const Case& c : cases)
    {
        clicks.clear();
        // The first round adds the group and the later ones reuse it, so both flags are set again
        // each time.
        CanvasGroup* group = front->GetGameObject().GetOrAddComponent<CanvasGroup>();
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        Click(overlap);
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
}

TEST_F(PointerRoutingTest, GroupsReachWidgetsBelowThemAndAlphaMultiplies)
{
    RectTransform* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {800, 600});
    CanvasGroup* outer = panel->GetGameObject().AddComponent<CanvasGroup>();
    Button* inside = MakeWidget<Button>("Inside", panel->GetTransform(), {0, -200}, {100, 100});
    int count = 0;
    inside->onClick.AddListener([&] { ++count; });
    RectTransform* inner = MakeRect("Inner", panel->GetTransform(), {0, 0}, {10, 10});
    inner->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* faded = MakeWidget("Faded", inner->GetTransform(), {0, 0}, {10, 10});
    outer->alpha = 0.5f;
    // Both enclosing groups count: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(faded->DrawColor().a, 0.25f);

    outer->interactable = false;
    // The button sits 200 below the middle, at (400, 100). The group that blocks it is on its
    // parent, not on the button itself.
    Click({400, 100});
    EXPECT_EQ(count, 0);
    outer->interactable = true;
    Click({400, 100});
    EXPECT_EQ(count, 1);
}

TEST_F(PointerRoutingTest, CanvasSortOrderBeatsHierarchyAndCanvasesNeedARaycaster)
{
    Canvas* top = MakeCanvas("Popup", 10);
    Button* popup = MakeWidget<Button>("Ok", top->GetTransform(), {100, 0}, {100, 100});
    popup->onClick.AddListener([this] { clicks.push_back("Ok"); });
    // Raises the main canvas above the popup's order of 10. At (500, 300) both Ok and Front are
    // present, so the canvas order alone decides which one is clicked.
    canvas->sortingOrder = 20;
    Click({500, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
    canvas->sortingOrder = 0;
    Click({500, 300});
    EXPECT_EQ(clicks.back(), "Ok");
    // The popup stays in front, but without its raycaster its widgets cannot be hit, and the click
    // falls through to the canvas below.
    top->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Click({500, 300});
    EXPECT_EQ(clicks.back(), "Front");
}

TEST_F(PointerRoutingTest, ReleasingOffTheWidgetIsNoClickAndRaycastTargetsCanBeSwitchedOff)
{
    Press(overlap);
    MoveTo({700, 550});  // off both buttons, and past the drag threshold (nothing drags here)
    Release();
    EXPECT_TRUE(clicks.empty());

    // The hit test works on the button's Image, so switching that off takes the whole button out
    // of the way.
    front->GetComponent<Image>()->SetRaycastTarget(false);
    Click(overlap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(PointerRoutingTest, ATouchThatBeganOnAWidgetStaysTheUisUntilItLifts)
{
    const int finger = 0;  // the mouse
    Press({10, 10});       // nothing there: the game's
    EXPECT_FALSE(EventSystem::IsTouchOnUi(finger));
    MoveTo(backOnly);
    EXPECT_FALSE(EventSystem::IsTouchOnUi(finger)) << "moving onto a widget does not take the touch";
    Release();
    EXPECT_FALSE(EventSystem::IsTouchOnUi(finger));

    // Ownership is fixed at the press: neither leaving the widget nor the widget vanishing (a popup closed
    // by its own button) hands the rest of the touch, its end included, to the game.
    Press(backOnly);
    EXPECT_TRUE(EventSystem::IsTouchOnUi(finger));
    MoveTo({700, 550});
    EXPECT_TRUE(EventSystem::IsTouchOnUi(finger));
    // Destroys the widget while the finger is still down on it.
    Object::Destroy(&back->GetGameObject());
    Release();
    EXPECT_TRUE(EventSystem::IsTouchOnUi(finger)) << "the frame the finger lifts";
    // The claim lasts through the frame of the release and is dropped in the next one, so game
    // code that looks at the ending touch still sees it as the UI's.
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_FALSE(EventSystem::IsTouchOnUi(finger)) << "no touch, nothing owned";

    // Back has been destroyed by now, so with Front's graphic switched off nothing is left at this
    // point to catch the press.
    front->GetComponent<Image>()->SetRaycastTarget(false);
    Press(overlap);
    EXPECT_FALSE(EventSystem::IsTouchOnUi(finger))
        << "a graphic that is not a raycast target lets it through";
    Release();
}

TEST_F(PointerRoutingTest, DragDeltasArePixelsAndADragCancelsTheClickOfTheWidgetUnderIt)
{
    // A drag surface under a button: a press on the button that moves becomes the surface's drag.
    RectTransform* surface = MakeRect("Surface", canvas->GetTransform(), {0, 0}, {800, 600});
    // Being the first sibling puts the surface, and with it the Front button that moves under it
    // below, behind Back.
    surface->GetTransform().SetAsFirstSibling();
    surface->GetGameObject().AddComponent<Image>();
    Recorder* recorder = surface->GetGameObject().AddComponent<Recorder>();
    front->GetTransform().SetParent(&surface->GetTransform());

    const Vector2 start{520, 300};  // on the front button only (the surface and its child sit below Back)
    Press(start);
    // Makes sure that the press landed on the button; otherwise the missing click at the end would
    // prove nothing.
    ASSERT_EQ(EventSystem::ObjectAt(start), &front->GetGameObject());
    MoveTo(start + Vector2(4, 0));   // within the 10 px threshold
    MoveTo(start + Vector2(12, 3));  // past it
    MoveTo(start + Vector2(12, 3));  // no movement: no drag event
    MoveTo(start + Vector2(2, -7));
    Release();
    // There is no "down" here, because the button took the press. The drag went to its parent,
    // which handles drags.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    ASSERT_EQ(recorder->deltas.size(), 2u);
    // A delta is measured from the previous pointer position, not from the press: (12, 3) - (4, 0)
    // = (8, 3). The small move made before the threshold is therefore not part of any delta.
    EXPECT_EQ(recorder->deltas[0], Vector2(8, 3));
    EXPECT_EQ(recorder->deltas[1], Vector2(-10, -10));
    // The pointer was released at (522, 293), still over the button, so it is the drag that
    // cancels the click and the pressed state.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(front->IsPressed());

    // Pressing the surface itself: down, up, no drag.
    recorder->events.clear();
    Click({50, 50});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRoutingTest, RectMasksClipHitsAndAThrowingHandlerIsLogged)
{
    // The viewport spans x from 50 to 150, while its content, 400 wide, reaches from -100 to 300.
    // The point at 200 is thus inside the content but outside the mask, and left of Back, so
    // nothing is found there.
    RectTransform* viewport = MakeRect("Viewport", canvas->GetTransform(), {-300, 0}, {100, 100});
    viewport->GetGameObject().AddComponent<RectMask2D>();
    Image* content = MakeWidget("Content", viewport->GetTransform(), {0, 0}, {400, 100});
    Recorder* recorder = content->GetGameObject().AddComponent<Recorder>();
    recorder->throwOnDown = true;
    EXPECT_EQ(EventSystem::ObjectAt({100, 300}), &content->GetGameObject());
    EXPECT_EQ(EventSystem::ObjectAt({200, 300}), nullptr);  // content clipped away there

    // Has to exist before the click to catch the message.
    LogCapture log;
    Click({100, 300});
    EXPECT_TRUE(log.Contains("boom"));
    // The exception stops at the event system: it is logged, and the same widget still receives
    // its release.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace uitest
