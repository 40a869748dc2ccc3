/*
 * Stores what is injected until the input phase collects it. Key, mouse button and touch changes
 * join one queue in arrival order, text is appended, and mouse position, gamepad values and screen
 * settings overwrite the current value at once. TakeEvents empties the queue, and Requeue puts
 * events back at its head.
 */
#include "engine/input/InputState.h"

namespace engine
{

void InputState::InjectMouseButton(int button, bool pressed)
{
    // Dropping negative buttons also keeps the -1 release marker from being injected by accident.
    if (button < 0 || button >= kMouseButtons)
        return;
    pending_.push_back({EventKind::MouseButton, button, pressed, TouchPhase::Began, {}});
}

void InputState::InjectMousePosition(const Vector2& pixels)
{
    mousePosition_ = pixels;
}

void InputState::InjectKey(Key key, bool pressed)
{
    if (key == Key::Count)
        return;
    pending_.push_back({EventKind::Key, static_cast<int>(key), pressed, TouchPhase::Began, {}});
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, const Vector2& pixels)
{
    if (phase == TouchPhase::Stationary)
        return;
    // For a touch, pressed means the finger is down: true for Began and Moved, false for Ended and
    // Canceled.
    pending_.push_back({EventKind::Touch, fingerId, phase == TouchPhase::Began || phase == TouchPhase::Moved,
                        phase, pixels});
}

void InputState::InjectGamepad(GamepadControl control, float value)
{
    const auto index = static_cast<size_t>(control);
    if (index < gamepad_.size())
        gamepad_[index] = value;
}

float InputState::Gamepad(GamepadControl control) const
{
    const auto index = static_cast<size_t>(control);
    return index < gamepad_.size() ? gamepad_[index] : 0.0f;
}

void InputState::Requeue(std::vector<Event> events)
{
    // Requeued events are the older ones: A and B put back while C is pending gives A, B, C.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_ = std::move(events);
}

void InputState::InjectText(const std::string& utf8)
{
    text_ += utf8;
}

void InputState::SetScreenSize(int width, int height)
{
    // This must be tested before the size changes. A full 1280 x 720 area follows a resize to 1920
    // x 1080, while an inset one stays as it was.
    const bool wholeScreen =
        safeArea_ == Rect(0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
    if (wholeScreen)
        safeArea_ = Rect(0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
}

void InputState::SetSafeArea(const Rect& pixels)
{
    safeArea_ = pixels;
}

void InputState::SetDpi(float dpi)
{
    dpi_ = dpi;
}

void InputState::ReleaseAll()
{
    // Input turns this marker into releases of whatever is held at the next update.
    pending_.push_back({EventKind::Key, -1, false, TouchPhase::Canceled, {}});
    // Gamepad values are not queued, so they drop to 0 at once, ahead of the queued releases.
    gamepad_.fill(0.0f);
}

}  // namespace engine
