/*
 * Drives a small UI through text scripts and checks the runner's exit status, error text and
 * effects on the scene. The fixture builds the widgets, and its Run helper creates a runner,
 * installs optional hooks, then advances frames until the script ends. The runner is kept in the
 * fixture, so a test can read its error and quit flag after Run returns. Failing scripts are
 * listed in tables, with the part of the message each must produce.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/session/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/IDragHandler.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

// Sums the per-frame deltas, so the total equals the whole drag however many frames it was spread
// over.
class DragCounter : public Component, public IDragHandler
{
public:
    Vector2 travelled;
    void OnDrag(PointerEventData& e) override { travelled += e.delta; }
};

class ScriptRunnerTest : public UiFixture
{
protected:
    // On the 800 x 600 screen Play covers x 350 to 450 and y 275 to 325, while Cover spans 650 to
    // 750 by 450 to 550 with Hidden inside it. The numbers in the tests below depend on this
    // layout.
    void SetUp() override
    {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        Button* play = MakeWidget<Button>("Play", canvas->GetTransform(), {0, 0}, {100, 50});
        Button* cover = MakeWidget<Button>("Cover", canvas->GetTransform(), {300, 200}, {100, 100});
        Button* hidden = MakeWidget<Button>("Hidden", canvas->GetTransform(), {300, 200}, {50, 50});
        // Hidden was created last and would otherwise lie over Cover and take the tap itself.
        hidden->GetTransform().SetAsFirstSibling();  // under Cover
        done = GameObject::Create("Done");
        done->SetActive(false);
        // The listener holds a Ref instead of the raw pointer, and Done starts inactive so that a
        // tap has a visible effect.
        Ref<GameObject> target(done);
        play->onClick.AddListener([target] { target->SetActive(true); });
        cover->onClick.AddListener([this] { ++coverClicks; });
    }

    // Runs frames until the session ends (or a safety limit) and returns its exit status.
    int Run(const std::string& script, ScriptRunner::ScreenshotHook hook = nullptr,
            ScriptRunner::ObjectRectHook objectRect = nullptr)
    {
        // The second argument is the name that appears in errors, as in "session.txt:2:".
        runner = ScriptRunner::FromText(script, "session.txt");
        if (hook)
            runner->SetScreenshotHook(std::move(hook));
        if (objectRect)
            runner->SetObjectRectHook(std::move(objectRect));
        runner->Start();
        // 2000 frames stand for about 33 s of game time, so a script that never ends fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 2000 && !runner->Finished(); ++i)
            Runtime::Frame(1.0f / 60.0f);
        EXPECT_TRUE(runner->Finished());
        return runner->Result();
    }

    GameObject* done = nullptr;
    int coverClicks = 0;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, TapsAButtonAndWaitsForItsEffect)
{
    // The last tap names an object that does not exist, so a status of 0 also proves that quit
    // stops the script.
    const int status =
        Run("# a player's first steps\n"
            "wait 0.1\n"
            "tap Canvas/Play   # the play button\n"
            "until active Done 2\n"
            "frames 3\n"
            "quit\n"
            "tap Canvas/Never  # not reached\n");
    EXPECT_EQ(status, 0) << runner->Error();
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_TRUE(runner->QuitRequested());
}

// Each script stops with status 1, and the same message must be both in Error() and in the log.
// Scripts that start with a harmless step show that the reported number is that of the failing
// line, 2, not the first.
TEST_F(ScriptRunnerTest, AStepThatCannotBeDoneFailsWithItsLine)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\ntap Canvas/Missing\n", "session.txt:2: tap Canvas/Missing: no such object"},
        {"tap Done\n", "tap Done: the object is inactive"},
        {"tap Canvas/Hidden\n", "covered by 'Canvas/Cover'"},
        {"until active Done 0.25\n", "timed out after 0.25 s; the object exists but is inactive"},
        {"wait 1\njump 3\n", "session.txt:2: jump 3: unknown step 'jump'"},
        {"key hyperspace 1\n", "unknown key 'hyperspace'"},
        {"drag 1 2 3\n", "drag needs"},
        {"stall -1\n", "stall needs SECONDS"},
        {"screenshot shot.png\n", "the screenshot could not be saved"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        // Just the screenshot script gets a hook, and that hook reports failure; the other scripts
        // run with an empty one.
        const int status = Run(c.script, std::string(c.script).find("screenshot") != std::string::npos
                                             ? [](const std::string&) { return false; }
                                             : ScriptRunner::ScreenshotHook());
        EXPECT_EQ(status, 1) << c.script;
        EXPECT_NE(runner->Error().find(c.message), std::string::npos) << runner->Error();
        EXPECT_TRUE(log.Contains(c.message)) << c.script;
    }
    // A file that cannot be read yields a runner that already has a failing result, without Start
    // being called.
    EXPECT_EQ(ScriptRunner::FromFile("/no/such/script.txt")->Result(), 1);
}

TEST_F(ScriptRunnerTest, LayoutChecksFindOverlapsBoxesOffTheScreenAndRowsOffCentre)
{
    Transform& canvas = GameObject::Find("Canvas")->GetTransform();
    // Row itself has no size, so "centred" has to measure its children. The cards span x 230 to
    // 570, whose middle is 400, the centre of the screen.
    RectTransform* row = MakeRect("Row", canvas, {0, -200}, {0, 0});
    for (const float x : {-120.0f, 0.0f, 120.0f})
        MakeRect("Card", row->GetTransform(), {x, 0}, {100, 80});
    RectTransform* parked = MakeRect("Parked", row->GetTransform(), {2000, 0}, {100, 80});
    // Centred at x 790 and 40 wide, it runs from 770 to 810 and so crosses the right edge at 800.
    MakeRect("Edge", canvas, {390, 0}, {40, 40});
    struct Case
    {
        const char* script;
        const char* message;  // empty: passes
    } cases[] = {
        {"apart Canvas/Play Canvas/Cover Canvas/Row/Card\n", ""},
        {"apart Canvas/Play Canvas/Cover Canvas/Hidden\n", "Canvas/Hidden overlaps Canvas/Cover"},
        {"apart Canvas/Play Canvas/Edge\n", "Canvas/Edge reaches off the screen"},
        {"apart Canvas/Play Done\n", "Done is not active"},
        {"apart Canvas/Play\n", "apart needs two or more paths"},
        {"centred Canvas/Row\n", ""},  // the card parked off the screen does not count
        {"centred Canvas/Cover\n", "nothing of it shows"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        const int status = Run(c.script);
        EXPECT_EQ(status, *c.message ? 1 : 0) << runner->Error();
        // For a passing case the message is empty, and searching for an empty string succeeds at
        // position 0, so this line serves both kinds.
        EXPECT_NE(runner->Error().find(c.message), std::string::npos) << runner->Error();
    }
    // Without the middle card the two outer ones are lopsided.
    row->GetTransform().GetChild(1)->GetGameObject().SetActive(false);
    parked->GetGameObject().SetActive(false);
    // With the middle card, the parked one and now the left card off, the right card remains alone
    // at x 520, which is 520 - 400 = 120 pixels off centre.
    row->GetTransform().GetChild(0)->GetGameObject().SetActive(false);
    EXPECT_EQ(Run("centred Canvas/Row\n"), 1);
    EXPECT_NE(runner->Error().find("off the screen's by 120 pixels"), std::string::npos) << runner->Error();
}

// A scene object (no RectTransform) stands for the pixels the hook says the camera shows of it.
TEST_F(ScriptRunnerTest, ApartTakesASceneObjectAsWhatTheCameraShowsOfIt)
{
    GameObject::Create("Prop");
    struct Case
    {
        const char* what;
        bool shows;
        Rect rect;            // what the hook reports, in pixels from the bottom-left
        const char* message;  // empty: passes
    };
    // Play covers 350 to 450 by 275 to 325. The third rectangle, from (420, 310), overlaps it by
    // 30 x 15 pixels; the second is cut at x 800 and still counts as showing.
    const Case cases[] = {
        {"clear of the button", true, Rect::MinMaxRect(100, 100, 200, 200), ""},
        {"partly past the edge, cut to the screen", true, Rect::MinMaxRect(700, 100, 900, 200), ""},
        {"under the button", true, Rect::MinMaxRect(420, 310, 500, 400), "Prop overlaps Canvas/Play"},
        {"wholly past the edge", true, Rect::MinMaxRect(900, 100, 1000, 200),
         "Prop does not show on the screen"},
        {"out of the camera's view", false, {}, "Prop does not show on the screen"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The null argument skips the screenshot hook. The rectangle hook is expected to be asked
        // about Prop alone, as Play has a RectTransform of its own.
        const int status = Run("apart Canvas/Play Prop\n", nullptr,
                               [&c](const GameObject& object, Rect& out)
                               {
                                   EXPECT_EQ(object.Name(), "Prop");
                                   out = c.rect;
                                   return c.shows;
                               });
        EXPECT_EQ(status, *c.message ? 1 : 0) << runner->Error();
        EXPECT_NE(runner->Error().find(c.message), std::string::npos) << runner->Error();
    }
    // Without the hook there is no way to get pixels for a scene object, so the step fails rather
    // than passing unchecked.
    EXPECT_EQ(Run("apart Canvas/Play Prop\n"), 1);
    EXPECT_NE(runner->Error().find("Prop has no rectangle"), std::string::npos) << runner->Error();
}

// The limits are tested on both sides: 2147483648 frames is one more than an int can hold, and
// 2147483647 is accepted at the end. Messages show numbers in short form, so 3e9 in a script comes
// back as 3e+09.
TEST_F(ScriptRunnerTest, ANumberOutOfItsRangeIsALocatedScriptError)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\nframes 3000000000\n", "session.txt:2: frames 3000000000: 3000000000 is out of range"},
        {"frames 2147483648\n", "out of range (0 to 2147483647 frames)"},
        {"frames -1\n", "frames -1: -1 is out of range"},
        {"wait 1e30\n", "wait 1e30: 1e+30 is out of range (0 to 86400 seconds)"},
        {"wait -0.5\n", "-0.5 is out of range"},
        {"key space 90000\n", "90000 is out of range (0 to 86400 seconds)"},
        {"drag 1 2 3e9 4 0.1\n", "3e+09 is out of range (-1e+06 to 1e+06 pixels)"},
        {"drag Canvas/Play 1 -2e7 0.1\n", "-2e+07 is out of range"},
        {"drag 1 2 3 4 -1\n", "-1 is out of range (0 to 86400 seconds)"},
        {"until active Done 1e20\n", "1e+20 is out of range"},
    };
    for (const Case& c : cases)
    {
        const int status = Run(c.script, {});
        EXPECT_EQ(status, 1) << c.script;
        // This second runner is never started, so the failure must come from reading the text,
        // before any step could change the scene.
        EXPECT_TRUE(ScriptRunner::FromText(c.script)->Failed()) << "fails before it plays: " << c.script;
        EXPECT_NE(runner->Error().find(c.message), std::string::npos) << runner->Error();
    }
    // The edges themselves are in range.
    EXPECT_FALSE(ScriptRunner::FromText("frames 2147483647\nwait 86400\ndrag 1e6 -1e6 0 0 0\n")->Failed());
}

TEST_F(ScriptRunnerTest, DragsKeysAndScreenshotsGoThroughTheInputPath)
{
    Canvas* canvas = Canvas::FindFor(*GameObject::Find("Canvas/Play"));
    Image* surface = MakeWidget("Surface", canvas->GetTransform(), {0, 0}, {800, 600});
    // The surface fills the screen; as first sibling it lies under the buttons, so a drag that
    // begins on Play goes to Play and not to the counter.
    surface->GetTransform().SetAsFirstSibling();
    DragCounter* counter = surface->GetGameObject().AddComponent<DragCounter>();

    std::vector<std::string> shots;
    bool keyHeld = false;
    // The key is down for just 0.1 s in the middle of the run, so it is sampled on each input
    // update and any sighting is kept.
    Input::AddUpdateListener([&] { keyHeld = keyHeld || Input::GetKey(Key::Space); });
    const int status =
        Run("drag 100 100 300 50 0.2\n"
            "drag Canvas/Play 400 500 0\n"
            "key space 0.1\n"
            "screenshot \"shots/menu one.png\"\n",
            [&](const std::string& file)
            {
                shots.push_back(file);
                return true;
            });
    EXPECT_EQ(status, 0) << runner->Error();
    EXPECT_FALSE(runner->QuitRequested());  // ran out of steps
    // Only the first drag counts here: 300 - 100 = 200 across and 50 - 100 = -50 up.
    EXPECT_NEAR(counter->travelled.x, 200.0f, 1e-3f);
    EXPECT_NEAR(counter->travelled.y, -50.0f, 1e-3f);  // the second drag starts on Play, outside the surface
    // The pointer stays where the last drag ended, even though that drag took 0 seconds.
    EXPECT_EQ(Input::MousePosition(), Vector2(400, 500));
    EXPECT_TRUE(keyHeld);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // The quotes keep the space inside one argument and are not part of the name passed to the
    // hook.
    EXPECT_EQ(shots, (std::vector<std::string>{"shots/menu one.png"}));
}

}  // namespace
}  // namespace uitest
