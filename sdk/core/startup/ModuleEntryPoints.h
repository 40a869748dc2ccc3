// ModuleEntryPoints: the SDK modules' load-time entry points as one explicit ordered list, run by the
// app in two phases: before the first scene's objects exist, and after they exist but before any
// component starts. A failing entry point is logged and the others still run.
#pragma once

#include <functional>
#include <string>

namespace tarvel
{

class ModuleEntryPoints
{
public:
    using EntryPoint = std::function<void()>;

    // Registration order is run order within a phase.
    static void RegisterBeforeSceneLoad(std::string name, EntryPoint entryPoint);
    static void RegisterAfterSceneLoad(std::string name, EntryPoint entryPoint);

    // Each runs the phase's entry points that have not run yet, once each.
    static void RunBeforeSceneLoad();
    static void RunAfterSceneLoad();

    // Tests only: forgets every entry point.
    static void Reset();
};

}  // namespace tarvel
