// WorkerPool: a few long-lived threads that help the calling thread through a batch of independent pieces
// of work (a big array's numbers, a mesh's triangle boxes), so that loading a level uses more than one core.
// The caller always takes part and returns only when every piece is done, so nothing outlives the call.
#pragma once

#include <cstddef>
#include <functional>

namespace engine
{

class WorkerPool
{
public:
    static constexpr int kWorkers = 3;  // helper threads besides the caller: a phone has eight cores

    // Calls task(i) once for every i in [0, count), on the calling thread and the helpers, in no set order;
    // returns when all calls have returned. A batch started from inside a task, or while another thread's
    // batch runs, is done by its caller alone. Tasks must not throw.
    static void ParallelFor(size_t count, const std::function<void(size_t)>& task);
};

}  // namespace engine
