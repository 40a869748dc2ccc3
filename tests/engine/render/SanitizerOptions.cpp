// The software GL driver leaks a little at context teardown from a module it has already unloaded, so
// LeakSanitizer cannot suppress it by name: the render tests run without leak checking.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
