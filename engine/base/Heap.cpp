#include "engine/base/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace engine
{
namespace
{

Heap::Limits& Current()
{
    static Heap::Limits limits;
    return limits;
}

int AsOption(size_t bytes)
{
    return bytes > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

}  // namespace

void Heap::SetLimits(const Limits& limits)
{
    mallopt(M_MMAP_THRESHOLD, AsOption(limits.mmapThreshold));
    mallopt(M_TRIM_THRESHOLD, AsOption(limits.trimThreshold));
    mallopt(M_TOP_PAD, AsOption(limits.topPad));
    if (limits.arenas > 0)
        mallopt(M_ARENA_MAX, limits.arenas);
    Current() = limits;
}

const Heap::Limits& Heap::CurrentLimits()
{
    return Current();
}

bool Heap::ReserveLargePages(size_t bytes)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    // A block just larger than the heap's free top makes the heap grow, by the block's excess plus the pad;
    // freed at once, it leaves all of that as free top.
    mallopt(M_TOP_PAD, AsOption(bytes));
    void* volatile probe = std::malloc(mallinfo2().keepcost + page);  // volatile: the pair is not elided
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(probe);
    mallopt(M_TOP_PAD, AsOption(Current().topPad));
    const uintptr_t start = (before + page - 1) & ~(page - 1);
    if (after == UINTPTR_MAX || after <= start || after - start < bytes)
        return false;
    return madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE) == 0;
}

void Heap::ReturnFreePages()
{
    malloc_trim(0);
}

}  // namespace engine
