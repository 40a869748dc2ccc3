/*
 * An address passes three gates in turn: it must have the shape of a web address, an executable
 * opener must be found on PATH, and the process must start. A failed gate logs its reason and
 * returns false. True means only that the opener was started, because its exit status is not
 * looked at.
 */
#include "vendors/platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/base/Log.h"
#include "vendors/platform/WebAddress.h"

extern char** environ;

namespace vendors
{

namespace
{

constexpr const char* kOpener = "xdg-open";

bool OpenerInstalled()
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string_view rest(path);
    while (!rest.empty())
    {
        // For "/usr/bin::/bin" the pieces are "/usr/bin", an empty one that is skipped, and
        // "/bin". Without a colon, substr takes all that is left and the loop ends.
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty() && ::access((std::filesystem::path(dir) / kOpener).c_str(), X_OK) == 0)
            return true;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace

bool DesktopUrlOpener::Open(const std::string& url)
{
    if (!vendors::IsWebAddress(url))
    {
        engine::Log::Warning("UrlOpener: refused to open a non-web address: " + url);
        return false;
    }
    if (!OpenerInstalled())
    {
        engine::Log::Info("UrlOpener: no desktop opener installed; page not opened: " + url);
        return false;
    }
    // The argument array needs writable char pointers, so the constant name and the address are
    // copied into local strings.
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0)
    {
        engine::Log::Warning("UrlOpener: could not start the desktop opener for " + url);
        return false;
    }
    // Some openers stay until the browser closes: they are reaped off the main thread.
    std::thread(
        [pid]
        {
            // Without this wait the exited opener would stay a zombie process while the game runs.
            int status = 0;
            ::waitpid(pid, &status, 0);
        })
        .detach();
    engine::Log::Info("UrlOpener: opened " + url);
    return true;
}

}  // namespace vendors
