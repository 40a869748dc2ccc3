// Input: this frame's touches, mouse, keys and gamepad, as the game reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/GamepadControl.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine
{

class IInputBackend;

// Updated once per frame in FramePhase::Input: the backends are polled, the injected changes become this
// frame's input, then the update listeners run (the UI event system). Between two frames everything reads
// the same. Without real touches, mouse button 0 is simulated as finger 0 (Began on press, Moved or
// Stationary while held, Ended on release), so touch code works on the desktop.
class Input
{
public:
    // Adds the input-phase hook; call again after Runtime::Shutdown, which drops hooks.
    static void Install();
    // Forgets all device state, backends and listeners; screen values go back to their defaults.
    static void Reset();
    // Runs the frame's input step (the hook calls it; tests without a frame loop may too).
    static void Update();

    static InputState& State();  // where backends and tests inject
    static void AddBackend(IInputBackend* backend);
    static void RemoveBackend(IInputBackend* backend);
    static int AddUpdateListener(std::function<void()> listener);  // after each update, in order added
    static void RemoveUpdateListener(int id);

    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vector2 MousePosition();              // pixels, origin bottom-left

    static int TouchCount();
    static const Touch& GetTouch(int index);  // index order = order of first contact; throws out_of_range
    static const std::vector<Touch>& Touches();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();  // a key or mouse button pressed this frame

    static float GamepadValue(GamepadControl control);
    static const std::string& InputString();  // UTF-8 text typed since the last frame
};

}  // namespace engine
