#include "engine/base/DataFolder.h"

#include <cstdlib>
#include <mutex>

namespace engine
{

namespace
{
std::mutex mutex;
std::filesystem::path chosen;
}  // namespace

std::filesystem::path DataFolder::Default()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hillshot";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hillshot";
    return std::filesystem::current_path() / "hillshot-data";
}

std::filesystem::path DataFolder::Path()
{
    {
        std::lock_guard lock(mutex);
        if (!chosen.empty())
            return chosen;
    }
    return Default();
}

void DataFolder::SetPath(std::filesystem::path path)
{
    std::lock_guard lock(mutex);
    chosen = std::move(path);
}

}  // namespace engine
