/*
 * Maps a shared library at run time and fills a table of function pointers from it. Get hands out
 * one table for the whole process and remembers either that table or the error, while SetName
 * forgets both so that the next Get tries again. Load does the mapping without touching this
 * shared state, so Get calls it with the lock held.
 */
#include "engine/sdl/SdlLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <deque>
#include <mutex>

namespace engine
{

namespace
{

struct State
{
    std::mutex mutex;
    std::string name = SdlLibrary::kDefaultName;
    std::deque<SdlFunctions> tables;  // every table loaded, kept where it is for whoever holds one
    const SdlFunctions* current = nullptr;
    std::string error;  // why the last load failed
};

State& Shared()
{
    static State state;
    return state;
}

// The text dlerror holds now, or `fallback` when it holds none.
std::string LastError(const char* fallback)
{
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

bool SdlLibrary::Load(const std::string& name, SdlFunctions& functions, std::string& error)
{
    // Clears an older message, so that LastError below speaks of this dlopen.
    dlerror();
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        error = "cannot load " + name + " (" + LastError("not found") + ")";
        return false;
    }
    // Filled aside and copied out only when complete, so a failed load leaves the caller's table
    // as it was.
    SdlFunctions loaded;
    const char* missing = nullptr;
#define HS_SDL_RESOLVE(symbol)                                                             \
    if (!missing)                                                                          \
    {                                                                                      \
        loaded.symbol = reinterpret_cast<decltype(loaded.symbol)>(dlsym(handle, #symbol)); \
        if (!loaded.symbol)                                                                \
            missing = #symbol;                                                             \
    }
    HS_SDL_FUNCTIONS(HS_SDL_RESOLVE)
#undef HS_SDL_RESOLVE
    if (missing)
    {
        error = name + " has no " + missing;
        dlclose(handle);
        return false;
    }
    functions = loaded;
    return true;
}

const SdlFunctions* SdlLibrary::Get(std::string& error)
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.current)
        return state.current;
    if (state.error.empty())
    {
        SdlFunctions functions;
        if (Load(state.name, functions, state.error))
        {
            // A deque does not move its elements when it grows at the end, so tables handed out
            // before a SetName stay valid.
            state.current = &state.tables.emplace_back(functions);
            return state.current;
        }
    }
    error = state.error;
    return nullptr;
}

void SdlLibrary::SetName(const std::string& name)
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.name = name;
    state.current = nullptr;
    state.error.clear();
}

bool SdlLibrary::IsMapped(const std::string& prefix)
{
    // A result of 1 stops the walk and becomes the result of dl_iterate_phdr; 0 goes on to the
    // next library.
    auto visit = [](dl_phdr_info* info, size_t, void* data) -> int
    {
        const std::string& wanted = *static_cast<const std::string*>(data);
        const char* path = info->dlpi_name ? info->dlpi_name : "";
        const char* slash = std::strrchr(path, '/');
        const char* file = slash ? slash + 1 : path;
        // Only the file name is compared: the prefix "libSDL2" matches
        // "/usr/lib/libSDL2-2.0.so.0", whatever the directory.
        return std::strncmp(file, wanted.c_str(), wanted.size()) == 0 ? 1 : 0;
    };
    std::string wanted = prefix;
    return dl_iterate_phdr(visit, &wanted) != 0;
}

}  // namespace engine
