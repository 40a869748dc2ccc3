// Runs a shell command for a test and keeps what it printed, for tests that start the game binary.
#pragma once

#include <string>

namespace testsupport
{

struct ShellRun
{
    int exitCode = -1;   // -1 when the command could not start or did not exit normally
    std::string output;  // whatever the command wrote to the pipe
};

ShellRun RunShell(const std::string& command);

}  // namespace testsupport
