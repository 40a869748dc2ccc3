/*
 * Keeps two lists of named functions, one for each load phase, and runs a list in registration
 * order on request. Registration appends an entry marked as not run, and a run marks it before
 * calling it, so running a phase again picks up only entries added since. Exceptions end at the
 * failing entry and are logged.
 */
#include "sdk/core/startup/ModuleEntryPoints.h"

#include <exception>
#include <vector>

#include "engine/base/TextFormat.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

struct Entry
{
    std::string name;
    ModuleEntryPoints::EntryPoint entryPoint;
    bool hasRun = false;
};

struct Phases
{
    std::vector<Entry> beforeSceneLoad;
    std::vector<Entry> afterSceneLoad;
};

Phases& State()
{
    // Built on first use, so registrations made during static initialisation find it ready.
    static Phases phases;
    return phases;
}

void Register(std::vector<Entry>& phase, std::string name, ModuleEntryPoints::EntryPoint entryPoint)
{
    if (!entryPoint)
    {
        Tarvel::Logger().LogError("Module entry point " + name + " has no function; skipped.");
        return;
    }
    phase.push_back({std::move(name), std::move(entryPoint), false});
}

void Run(std::vector<Entry>& phase)
{
    // By index: an entry point may register further ones, which then run in this pass too.
    for (size_t i = 0; i < phase.size(); ++i)
    {
        if (phase[i].hasRun)
        {
            continue;
        }
        // Set before the call: a nested run does not call the entry again, and one that throws is
        // not retried.
        phase[i].hasRun = true;
        // Copies, since an entry point that registers another may make the vector reallocate and
        // move this entry while it is running.
        const std::string name = phase[i].name;
        const ModuleEntryPoints::EntryPoint entryPoint = phase[i].entryPoint;
        try
        {
            entryPoint();
        }
        catch (const std::exception& error)
        {
            Tarvel::Logger().LogError(
                engine::TextFormat::Format("Module entry point {0} failed: {1}", name, error.what()));
        }
        catch (...)
        {
            Tarvel::Logger().LogError(engine::TextFormat::Format("Module entry point {0} failed", name));
        }
    }
}

}  // namespace

void ModuleEntryPoints::RegisterBeforeSceneLoad(std::string name, EntryPoint entryPoint)
{
    Register(State().beforeSceneLoad, std::move(name), std::move(entryPoint));
}

void ModuleEntryPoints::RegisterAfterSceneLoad(std::string name, EntryPoint entryPoint)
{
    Register(State().afterSceneLoad, std::move(name), std::move(entryPoint));
}

void ModuleEntryPoints::RunBeforeSceneLoad()
{
    Run(State().beforeSceneLoad);
}

void ModuleEntryPoints::RunAfterSceneLoad()
{
    Run(State().afterSceneLoad);
}

void ModuleEntryPoints::Reset()
{
    State() = Phases();
}

}  // namespace tarvel
