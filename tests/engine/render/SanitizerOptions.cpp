// The software GL driver leaks a little at context teardown from a module it has already unloaded, so
// LeakSanitizer cannot suppress it by name: the render tests run without leak checking.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

// Under TSan the software driver rasterises on the calling thread: its worker threads synchronise in code
// TSan does not see. Set before any test makes a context.
#if defined(__SANITIZE_THREAD__)
#define HS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HS_THREAD_SANITIZER 1
#endif
#endif
#ifdef HS_THREAD_SANITIZER
#include <cstdlib>

namespace
{
[[maybe_unused]] const bool kDriverOnTheCallingThread = setenv("LP_NUM_THREADS", "0", 0) == 0;
}  // namespace
#endif
