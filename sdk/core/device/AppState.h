// AppState: foreground/background tracking for the process, and real time without the background spells.
#pragma once

#include "engine/core/Event.h"

namespace tarvel
{

// The platform reports on its own thread: the time fields are guarded there, and OnForeground and
// OnBackground are raised on the main thread through MainThreadDispatcher, after the fields changed.
class AppState
{
public:
    // Once per process (the SDK root object calls it); later calls do nothing.
    static void Initialize();
    // Main-thread events.
    static engine::Event<>& OnForeground();
    static engine::Event<>& OnBackground();
    // Real seconds since launch minus the seconds spent in the background (monotonic clock).
    static float RealtimeSinceStartupWithoutBackground();
    static float TimeInBackground();

    // Unsubscribes from the platform listener (the root object's destruction calls it).
    static void Dispose();
    // Drops the listener, the handlers and the times, so Initialize starts afresh (tests).
    static void Reset();

private:
    static void OnAppBackground();  // native thread
    static void OnAppForeground();  // native thread
};

}  // namespace tarvel
