#include "tests/support/TestPaths.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace testsupport
{

std::filesystem::path SourceDir()
{
    if (const char* env = std::getenv("HS_SOURCE_DIR"))
        return env;
    return HS_SOURCE_DIR;
}

namespace
{

// Scratch folders go when the process that made them exits: left behind, every test run added tens of
// megabytes to the temp dir. A forked child that exits normally must not take its parent's folders.
class TempDirs
{
public:
    ~TempDirs()
    {
        if (getpid() != owner_)
            return;
        std::error_code ignored;
        for (const auto& dir : dirs_)
            std::filesystem::remove_all(dir, ignored);
    }

    void Add(std::filesystem::path dir)
    {
        const std::lock_guard lock(mutex_);
        dirs_.push_back(std::move(dir));
    }

private:
    const pid_t owner_ = getpid();
    std::mutex mutex_;
    std::vector<std::filesystem::path> dirs_;
};

}  // namespace

std::filesystem::path MakeTempDir(const std::string& prefix)
{
    static std::atomic<int> counter{0};
    static TempDirs made;
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    made.Add(dir);
    return dir;
}

}  // namespace testsupport
