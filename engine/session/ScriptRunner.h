// ScriptRunner: plays a scripted session (taps, drags, keys, waits, screenshots) through the player's input
// path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/Key.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine
{

class GameObject;

// One step per line; '#' starts a comment; times are real (unscaled) seconds; points are screen pixels
// with the origin at the bottom-left:
//     tap PATH                       press and release the mouse at the centre of the widget at PATH
//     drag X1 Y1 X2 Y2 SECONDS       press at (X1, Y1), move to (X2, Y2) over SECONDS, release
//     drag PATH X2 Y2 SECONDS        the same from the centre of the widget at PATH
//     key NAME SECONDS               hold a key (names as in binding paths: w, space, leftArrow...)
//     wait SECONDS
//     frames N
//     stall SECONDS                  blocks the main thread for SECONDS of real time (a frozen app)
//     until active PATH [TIMEOUT]    wait until the object is active in the hierarchy (default 10 s)
//     until inactive PATH [TIMEOUT]  wait until it is missing or inactive
//     screenshot FILE                asks the screenshot hook; without one, logs and goes on
//     apart PATH PATH...             fails unless these active rectangles are on the screen, clear of
//                                    each other (paths without spaces); a scene object that is no UI
//                                    widget (the car) stands for what the object-rect hook says it
//                                    covers on the screen, cut to the screen
//     centred PATH                   fails unless the active children of PATH that show are centred
//                                    across the screen, within 2 pixels
//     quit                           ends the session successfully
// Numbers must lie in their range: N from 0 to 2147483647, SECONDS and TIMEOUT from 0 to 86400, points
// within 1e6 pixels of the origin; one outside it fails the script at that line before anything plays.
// PATH is an object path as GameObject::Find reads it ("Canvas/Menu/Play"). A tapped widget must be
// active and be (or lie under) the topmost raycast target at its centre. A step that cannot be done
// fails the session with a message naming the script line; the app turns Result() into its exit code.
class ScriptRunner : public IInputBackend
{
public:
    // Asked to save the frame being made to FILE; false when it could not (the session fails).
    using ScreenshotHook = std::function<bool(const std::string& file)>;

    // Parses the whole script first; a line that does not parse fails the session at once.
    static std::unique_ptr<ScriptRunner> FromText(std::string_view text, std::string sourceName = "script");
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path);  // a missing file fails

    ~ScriptRunner() override;

    // Registers as an input backend (Input::Install must have run); the steps advance once per frame.
    void Start();
    void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }
    // Asked for the pixels a scene object that is no UI widget covers on the screen; false when it does not
    // show. Without one, such an object fails an apart step.
    using ObjectRectHook = std::function<bool(const GameObject& object, Rect& out)>;
    void SetObjectRectHook(ObjectRectHook hook) { objectRect_ = std::move(hook); }
    // Where the steps' pointer and key input goes instead of straight into the input state: a window
    // that posts it as platform events, so a session also plays the path a player's hand takes.
    struct InputRoute
    {
        std::function<void(Vector2 pixels)> pointerMove;
        std::function<void(Vector2 pixels, bool down)> pointerButton;
        std::function<void(Key key, bool down)> key;
    };
    void SetInputRoute(InputRoute route) { route_ = std::move(route); }

    void Poll(InputState& state) override;

    bool Finished() const { return finished_; }  // done, quit or failed
    bool QuitRequested() const { return quit_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    int Result() const { return Failed() ? 1 : 0; }  // the process exit status
    int CurrentLine() const;                         // script line of the running step, 0 when none

private:
    enum class Kind
    {
        Tap,
        DragPoints,
        DragWidget,
        Key,
        Wait,
        Frames,
        Stall,
        UntilActive,
        UntilInactive,
        Screenshot,
        Apart,
        Centred,
        Quit,
    };
    struct Step
    {
        Kind kind;
        int line = 0;
        std::string text;  // the line as written, for messages
        std::string path;
        std::vector<std::string> paths;  // of an apart step
        Vector2 from;
        Vector2 to;
        float seconds = 0.0f;
        int frames = 0;
        Key key = Key::A;
    };

    ScriptRunner() = default;
    bool Parse(std::string_view text);
    void Fail(const Step& step, const std::string& message);
    bool ResolveWidget(const Step& step, Vector2& centre);
    // Runs the current step for this frame; true when it is done and the next may begin.
    bool RunStep(Step& step, InputState& state);
    void MovePointer(InputState& state, Vector2 at);
    void PressPointer(InputState& state, Vector2 at, bool down);
    void PressKey(InputState& state, Key key, bool down);
    void Finish();

    std::string source_;
    std::vector<Step> steps_;
    size_t current_ = 0;
    int phase_ = 0;         // progress inside the current step
    float elapsed_ = 0.0f;  // real seconds inside the current step
    int frameCount_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool quit_ = false;
    bool registered_ = false;
    std::string error_;
    ScreenshotHook screenshot_;
    ObjectRectHook objectRect_;
    InputRoute route_;  // empty: input goes into the input state
};

}  // namespace engine
