// Heap: how the process's allocator takes memory from the system and gives it back. Loading a level fills
// tens of megabytes of fresh pages, one page fault each; a process that loads and then plays can instead
// keep what it frees for the next block and take its heap in large pages.
#pragma once

#include <cstddef>

namespace engine
{

class Heap
{
public:
    struct Limits
    {
        size_t mmapThreshold =
            128 << 10;  // blocks at least this large (bytes) are mapped apart, unmapped when freed
        size_t trimThreshold = 128 << 10;  // free heap top (bytes) past which the top goes back to the system
        size_t topPad = 128 << 10;         // extra bytes taken whenever the heap grows, kept when it shrinks
        int arenas = 0;  // heaps that threads allocate from at most; 0 leaves the count as it is (the
                         // allocator cannot be given back its own choice of up to eight per core)
    };

    // Replaces the allocator's own limits, which otherwise move with the blocks freed.
    static void SetLimits(const Limits& limits);
    static const Limits& CurrentLimits();

    // Grows the heap by about `bytes` now and marks that range for large pages, where the system offers them:
    // the blocks later placed there fault in large pages. Only memory that is touched becomes resident. False
    // when the heap did not grow in place (a sanitizer's allocator, or nothing free past the heap) or the
    // system has no large pages; the heap then works as before. The limits should keep the range: a trim
    // threshold above `bytes` and an mmap threshold above the blocks meant to land in it.
    static bool ReserveLargePages(size_t bytes);

    // Gives the system every free page of the heap back, its top and whole pages inside free blocks.
    static void ReturnFreePages();
};

}  // namespace engine
