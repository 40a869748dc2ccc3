/*
 * Turns the device changes queued in an InputState into a snapshot for one frame. Update polls the
 * backends, saves the held state as the previous state, applies the queued events, rebuilds the
 * touch list, takes the typed text and then calls the listeners. Key and button queries compare
 * held with previous state. A change that would hide an earlier one in the same frame goes back to
 * the queue for the next Update.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/IInputBackend.h"

namespace engine
{

namespace
{

constexpr int kKeyCount = static_cast<int>(Key::Count);

// One contact followed across frames. An ended finger stays listed for the frame that reports its
// end and is erased early in the next Update.
struct Finger
{
    int id = 0;
    Vector2 position;
    Vector2 lastPosition;
    TouchPhase phase = TouchPhase::Began;
    bool changed = false;  // began or ended this frame
    bool ended = false;
};

struct InputData
{
    InputState state;
    std::array<bool, kKeyCount> keyHeld{};
    // State as of the previous Update: held without prev is a press, prev without held is a
    // release.
    std::array<bool, kKeyCount> keyPrev{};
    std::array<bool, InputState::kMouseButtons> mouseHeld{};
    std::array<bool, InputState::kMouseButtons> mousePrev{};
    Vector2 mousePosition;
    Vector2 mousePrevPosition;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::string text;
    // Not owned: a backend must be removed before it is destroyed, or Update would poll a dead
    // object.
    std::vector<IInputBackend*> backends;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListener = 0;
    int hookGeneration = 0;
};

InputData& Data()
{
    static InputData data;
    return data;
}

// Applies the injected events in order, deferring to the next frame any second change of the same key,
// button or finger (and everything after it for that control), so each change is seen for a frame.
void ApplyEvents(InputData& d)
{
    std::vector<InputState::Event> events = d.state.TakeEvents();
    std::vector<InputState::Event> deferred;
    std::array<bool, kKeyCount> keyChanged{};
    std::array<bool, InputState::kMouseButtons> mouseChanged{};
    std::vector<int> blockedFingers;
    std::array<bool, kKeyCount> keyBlocked{};
    std::array<bool, InputState::kMouseButtons> mouseBlocked{};

    // Press, release, press of one key in a single batch is spread over three frames: the first
    // press applies and blocks nothing, the release differs from it and is deferred, and the last
    // press must follow it to keep the order. A repeat of the current state changes nothing.
    auto pressButton = [&](bool& held, bool& changed, bool& blocked, const InputState::Event& e)
    {
        if (blocked || (changed && held != e.pressed))
        {
            blocked = true;
            deferred.push_back(e);
            return;
        }
        if (held != e.pressed)
        {
            held = e.pressed;
            changed = true;
        }
    };
    auto fingerBlocked = [&](int id)
    {
        return std::find(blockedFingers.begin(), blockedFingers.end(), id) != blockedFingers.end();
    };

    // The list can grow inside the loop, so it is walked by index.
    for (size_t i = 0; i < events.size(); ++i)
    {
        const InputState::Event& e = events[i];
        switch (e.kind)
        {
            case InputState::EventKind::MouseButton:
                pressButton(d.mouseHeld[e.control], mouseChanged[e.control], mouseBlocked[e.control], e);
                break;
            case InputState::EventKind::Key:
                if (e.control < 0)
                {
                    // Release everything: expand into one release per held control, in place.
                    std::vector<InputState::Event> releases;
                    // A blocked key may be up now with a press waiting in deferred. Its release
                    // has to queue behind that press, or the key would stay held from the next
                    // frame on.
                    for (int k = 0; k < kKeyCount; ++k)
                        if (d.keyHeld[k] || keyBlocked[k])
                            releases.push_back({InputState::EventKind::Key, k, false, TouchPhase::Began, {}});
                    for (int b = 0; b < InputState::kMouseButtons; ++b)
                        if (d.mouseHeld[b] || mouseBlocked[b])
                            releases.push_back(
                                {InputState::EventKind::MouseButton, b, false, TouchPhase::Began, {}});
                    for (const Finger& f : d.fingers)
                        if (!f.ended)
                            releases.push_back({InputState::EventKind::Touch, f.id, false,
                                                TouchPhase::Canceled, f.position});
                    // Placed directly after this event so the releases run before later events of
                    // the batch. The insert may move the storage, so e must not be read after it.
                    events.insert(events.begin() + static_cast<std::ptrdiff_t>(i) + 1, releases.begin(),
                                  releases.end());
                    break;
                }
                pressButton(d.keyHeld[e.control], keyChanged[e.control], keyBlocked[e.control], e);
                break;
            case InputState::EventKind::Touch:
            {
                if (fingerBlocked(e.control))
                {
                    deferred.push_back(e);
                    break;
                }
                auto it = std::find_if(d.fingers.begin(), d.fingers.end(),
                                       [&](const Finger& f) { return f.id == e.control; });
                // A Moved for an unknown finger starts a contact just as Began does. For a finger
                // already down only the latest position is kept, so several moves become one
                // delta.
                const bool down = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
                if (down)
                {
                    if (it == d.fingers.end())
                        d.fingers.push_back(
                            {e.control, e.position, e.position, TouchPhase::Began, true, false});
                    else if (it->ended)
                    {
                        blockedFingers.push_back(e.control);  // lifted this frame; the new press waits
                        deferred.push_back(e);
                    }
                    else
                        it->position = e.position;
                }
                else if (it != d.fingers.end() && !it->ended)
                {
                    if (it->changed)
                    {
                        blockedFingers.push_back(e.control);  // touched this frame; the release waits
                        deferred.push_back(e);
                    }
                    else
                    {
                        // The phase given by the event is kept, because Update derives phases only
                        // for unchanged fingers.
                        it->position = e.position;
                        it->phase = e.phase;
                        it->changed = true;
                        it->ended = true;
                    }
                }
                break;
            }
        }
    }
    // The deferred events keep their order. A tap that arrives whole in one poll is therefore down
    // this frame and up in the next.
    d.state.Requeue(std::move(deferred));
}

}  // namespace

void Input::Install()
{
    InputData& d = Data();
    // A hook from before a Runtime::Shutdown is gone; one from an earlier Install still runs but does
    // nothing, so installing twice never updates twice.
    const int generation = ++d.hookGeneration;
    // After two Installs the hooks hold 1 and 2 while the counter reads 2, so only the second
    // updates.
    Runtime::AddHook(FramePhase::Input,
                     [generation]
                     {
                         if (Data().hookGeneration == generation)
                             Input::Update();
                     });
}

void Input::Reset()
{
    InputData& d = Data();
    // Hook generations and listener ids keep counting, so a stale one never matches a new one.
    const int generation = d.hookGeneration;
    const int nextListener = d.nextListener;
    // Assigned in place, so a reference from State() stays valid. Restoring the generation below
    // keeps the installed hook working.
    d = InputData{};
    d.hookGeneration = generation;
    d.nextListener = nextListener;
}

void Input::Update()
{
    InputData& d = Data();
    // Walks a copy so that Poll may add or remove backends. One added here is first polled in the
    // next Update.
    for (IInputBackend* backend : std::vector<IInputBackend*>(d.backends))
    {
        try
        {
            backend->Poll(d.state);
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("Input: a backend failed while polling: ") + e.what());
        }
    }

    // Must come before ApplyEvents; afterwards prev would equal held and no press or release would
    // show.
    d.keyPrev = d.keyHeld;
    d.mousePrev = d.mouseHeld;
    d.mousePrevPosition = d.mousePosition;
    d.mousePosition = d.state.MousePosition();
    // Removing fingers that ended last frame lets a deferred press with the same id start a new
    // contact.
    std::erase_if(d.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : d.fingers)
    {
        f.lastPosition = f.position;
        f.changed = false;
    }

    ApplyEvents(d);

    d.touches.clear();
    for (Finger& f : d.fingers)
    {
        // Fingers that began or ended keep that phase. Of the others, one going from (10, 10) to
        // (14, 10) is Moved with delta (4, 0).
        if (!f.changed)
            f.phase = f.position.x == f.lastPosition.x && f.position.y == f.lastPosition.y
                          ? TouchPhase::Stationary
                          : TouchPhase::Moved;
        d.touches.push_back({f.id, f.position, f.position - f.lastPosition, f.phase});
    }
    // The previous state is tested too, so the release frame still yields a touch. Pressing,
    // holding still and releasing over three frames gives Began, Stationary, Ended.
    if (d.touches.empty() && (d.mouseHeld[0] || d.mousePrev[0]))
    {
        TouchPhase phase;
        if (d.mouseHeld[0] && !d.mousePrev[0])
            phase = TouchPhase::Began;
        else if (!d.mouseHeld[0])
            phase = TouchPhase::Ended;
        else if (d.mousePosition.x != d.mousePrevPosition.x || d.mousePosition.y != d.mousePrevPosition.y)
            phase = TouchPhase::Moved;
        else
            phase = TouchPhase::Stationary;
        // Movement in the frame of the press came before the contact, so it is not counted as a
        // drag.
        const Vector2 delta =
            phase == TouchPhase::Began ? Vector2::Zero() : d.mousePosition - d.mousePrevPosition;
        d.touches.push_back({0, d.mousePosition, delta, phase});
    }

    d.text = d.state.TakeText();

    // Runs last so listeners see the finished frame. The copy lets them add or remove listeners,
    // but one removed during this round may still be called in it.
    for (auto& [id, listener] : std::vector<std::pair<int, std::function<void()>>>(d.listeners))
    {
        try
        {
            listener();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("Input: an update listener failed: ") + e.what());
        }
    }
}

InputState& Input::State()
{
    return Data().state;
}

void Input::AddBackend(IInputBackend* backend)
{
    auto& list = Data().backends;
    if (backend && std::find(list.begin(), list.end(), backend) == list.end())
        list.push_back(backend);
}

void Input::RemoveBackend(IInputBackend* backend)
{
    std::erase(Data().backends, backend);
}

int Input::AddUpdateListener(std::function<void()> listener)
{
    InputData& d = Data();
    // Counted up before use, so ids start at 1 and 0 never names a listener.
    const int id = ++d.nextListener;
    d.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveUpdateListener(int id)
{
    std::erase_if(Data().listeners, [id](const auto& entry) { return entry.first == id; });
}

bool Input::GetMouseButtonDown(int button)
{
    const InputData& d = Data();
    return button >= 0 && button < InputState::kMouseButtons && d.mouseHeld[button] && !d.mousePrev[button];
}

bool Input::GetMouseButton(int button)
{
    return button >= 0 && button < InputState::kMouseButtons && Data().mouseHeld[button];
}

bool Input::GetMouseButtonUp(int button)
{
    const InputData& d = Data();
    return button >= 0 && button < InputState::kMouseButtons && !d.mouseHeld[button] && d.mousePrev[button];
}

Vector2 Input::MousePosition()
{
    return Data().mousePosition;
}

int Input::TouchCount()
{
    return static_cast<int>(Data().touches.size());
}

// The reference lasts only until the next Update or Reset, which clears the list.
const Touch& Input::GetTouch(int index)
{
    const auto& touches = Data().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches()
{
    return Data().touches;
}

bool Input::GetKeyDown(Key key)
{
    const auto k = static_cast<int>(key);
    // The range check comes first, so Key::Count or a bad cast reads as not pressed instead of
    // indexing past the arrays.
    return k >= 0 && k < kKeyCount && Data().keyHeld[k] && !Data().keyPrev[k];
}

bool Input::GetKey(Key key)
{
    const auto k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount && Data().keyHeld[k];
}

bool Input::GetKeyUp(Key key)
{
    const auto k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount && !Data().keyHeld[k] && Data().keyPrev[k];
}

bool Input::AnyKeyDown()
{
    for (int k = 0; k < kKeyCount; ++k)
        if (GetKeyDown(static_cast<Key>(k)))
            return true;
    for (int b = 0; b < InputState::kMouseButtons; ++b)
        if (GetMouseButtonDown(b))
            return true;
    return false;
}

float Input::GamepadValue(GamepadControl control)
{
    // Read straight from the InputState, without a per-frame copy or previous value here.
    return Data().state.Gamepad(control);
}

const std::string& Input::InputString()
{
    // Replaced in each Update, so text left unread does not build up.
    return Data().text;
}

}  // namespace engine
