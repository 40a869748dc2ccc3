#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine
{

void AssertFailed(const char* condition, const char* file, int line)
{
    // Straight to stderr: the log may be the broken part, and the process ends here.
    std::fprintf(stderr, "%s:%d: internal check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
