// InputState: the device state behind Input, changed by backends and tests through its Inject... calls.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/GamepadControl.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchPhase.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine
{

// Injected changes wait here until the next frame's input phase turns them into this frame's input. A
// key, button or finger changes state at most once per frame: a press and a release injected between two
// frames show as pressed in one frame and released in the next, so a quick tap is never lost.
// Positions are pixels with the origin at the bottom-left corner and y up (the window flips its own).
class InputState
{
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    void InjectMouseButton(int button, bool pressed);  // other buttons are ignored
    void InjectMousePosition(const Vector2& pixels);
    void InjectKey(Key key, bool pressed);
    // A real finger: Began, Moved, Ended or Canceled (Stationary is what no event means).
    void InjectTouch(int fingerId, TouchPhase phase, const Vector2& pixels);
    void InjectGamepad(GamepadControl control, float value);  // held until changed
    void InjectText(const std::string& utf8);                 // typed characters, for input fields

    void SetScreenSize(int width, int height);  // also resets a safe area that covered the whole screen
    void SetSafeArea(const Rect& pixels);
    void SetDpi(float dpi);

    // Releases every key, button and finger (focus loss): each reads as released in the next frame.
    void ReleaseAll();

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    const Rect& SafeArea() const { return safeArea_; }
    float Dpi() const { return dpi_; }
    const Vector2& MousePosition() const { return mousePosition_; }
    float Gamepad(GamepadControl control) const;

    // The queue Input drains each frame (a key or button of -1 releases everything held).
    enum class EventKind
    {
        MouseButton,
        Key,
        Touch,
    };
    struct Event
    {
        EventKind kind;
        int control;  // button, key or finger id
        bool pressed;
        TouchPhase phase;
        Vector2 position;
    };
    std::vector<Event> TakeEvents() { return std::exchange(pending_, {}); }
    void Requeue(std::vector<Event> events);  // ahead of events injected since TakeEvents
    std::string TakeText() { return std::exchange(text_, {}); }

private:
    std::vector<Event> pending_;
    Vector2 mousePosition_;
    std::array<float, static_cast<int>(GamepadControl::Count)> gamepad_{};
    std::string text_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    Rect safeArea_{0, 0, 1280, 720};
    float dpi_ = 96.0f;
};

}  // namespace engine
