#include "tests/support/TestPaths.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>

namespace testsupport
{

std::filesystem::path SourceDir()
{
    if (const char* env = std::getenv("HS_SOURCE_DIR"))
        return env;
    return HS_SOURCE_DIR;
}

std::filesystem::path MakeTempDir(const std::string& prefix)
{
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
