// MainThreadQueue: work handed to the main thread from any thread, run in order in a later frame.
#pragma once

#include <cstddef>
#include <functional>

namespace engine
{

class MainThreadQueue
{
public:
    // Callable from any thread; runs on the main thread in the next frame's queue phase, in order.
    static void Enqueue(std::function<void()> action);
    // Runs everything queued so far (the frame loop calls it once per frame).
    static void Drain();
    static size_t Pending();
    static void Clear();  // drops what is queued (Shutdown)
};

}  // namespace engine
