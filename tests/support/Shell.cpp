/*
 * Runs the command with popen, gathers its standard output until the end, then takes the exit code
 * from pclose; an end by signal gives -1.
 */
#include "tests/support/Shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport
{

ShellRun RunShell(const std::string& command)
{
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
