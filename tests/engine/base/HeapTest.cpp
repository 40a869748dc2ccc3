#include "engine/base/Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace engine
{
namespace
{

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator takes no heap limits and has no brk heap
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Whether the memory at `address` is marked for large pages, from the process's memory map.
bool InLargePageMemory(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line))
    {
        // A mapping opens with "start-end perms ..."; its fields follow, VmFlags last.
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space && line.find(':') > space)
        {
            const std::uintptr_t low = std::strtoull(line.substr(0, dash).c_str(), nullptr, 16);
            const std::uintptr_t high =
                std::strtoull(line.substr(dash + 1, space - dash - 1).c_str(), nullptr, 16);
            inside = at >= low && at < high;
        }
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return (line + " ").find(" hg ") != std::string::npos;
    }
    return false;
}

// Puts the allocator's limits back after each test, so that the rest of the binary runs as it would.
class HeapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kOwnAllocator)
            GTEST_SKIP() << "a sanitizer's allocator";
        saved = Heap::CurrentLimits();
    }
    void TearDown() override
    {
        if (!kOwnAllocator)
        {
            Heap::SetLimits(saved);
            Heap::ReturnFreePages();
        }
    }

    Heap::Limits saved;
};

// After the reserve, large blocks under the mmap threshold land in the range marked for large pages, one
// after another freed, and keep what is written; drawing's limits then map a large block apart, outside that
// range.
TEST_F(HeapTest, ReservedHeapHoldsBlocksInLargePages)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "no large pages on this system";
    constexpr size_t kReserve = 32 << 20;
    Heap::Limits play;
    play.mmapThreshold = 64 << 20;
    play.trimThreshold = 64 << 20;
    play.topPad = 1 << 20;
    Heap::SetLimits(play);
    ASSERT_TRUE(Heap::ReserveLargePages(kReserve));
    EXPECT_EQ(Heap::CurrentLimits().topPad, play.topPad) << "the reserve's pad is not left behind";

    for (const size_t size : {size_t{3} << 20, size_t{8} << 20})
    {
        std::unique_ptr<char[]> block(new char[size]);
        std::memset(block.get(), 0x5A, size);
        EXPECT_TRUE(InLargePageMemory(block.get() + size / 2)) << size << " bytes";
        EXPECT_EQ(block[size - 1], 0x5A);
    }

    Heap::Limits drawing;
    drawing.mmapThreshold = 128 << 10;
    drawing.trimThreshold = 8 << 20;
    Heap::SetLimits(drawing);
    Heap::ReturnFreePages();
    std::unique_ptr<char[]> apart(new char[4 << 20]);
    apart[0] = 1;
    EXPECT_FALSE(InLargePageMemory(apart.get()));
}

// With one arena, what a helper thread allocates comes from the same reserved heap as the main thread's: a
// thread's own arena would be fresh memory in small pages, kept apart from what the main thread frees. Run in
// a fresh process: an arena left by an earlier test's thread would be handed to the next thread whatever the
// limit.
TEST_F(HeapTest, OneArenaPutsAThreadsBlocksInTheReservedHeap)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "no large pages on this system";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Heap::Limits play;
            play.mmapThreshold = 64 << 20;
            play.trimThreshold = 64 << 20;
            play.topPad = 1 << 20;
            play.arenas = 1;
            Heap::SetLimits(play);
            bool marked = false;
            if (Heap::ReserveLargePages(32 << 20))
            {
                std::thread helper(
                    [&]
                    {
                        std::unique_ptr<char[]> block(new char[3 << 20]);
                        block[0] = 1;
                        marked = InLargePageMemory(block.get() + (1 << 20));
                    });
                helper.join();
            }
            std::_Exit(marked ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Memory the process never marked, on the stack or of a block the default limits map apart, is not reported
// as large pages; nor is an address outside every mapping.
TEST_F(HeapTest, UnmarkedMemoryIsNotLargePages)
{
    Heap::SetLimits(Heap::Limits{});
    int local = 0;
    std::unique_ptr<char[]> apart(new char[16 << 20]);
    apart[0] = 1;
    EXPECT_FALSE(InLargePageMemory(&local));
    EXPECT_FALSE(InLargePageMemory(apart.get()));
    EXPECT_FALSE(InLargePageMemory(reinterpret_cast<const void*>(std::uintptr_t{16})));
}

}  // namespace
}  // namespace engine
