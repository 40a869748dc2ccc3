// SdlLibrary: the platform library behind windows, GL surfaces and sound, mapped only when one of them is
// first asked for, so headless runs and tests start without it and the dozens of libraries it pulls in.
#pragma once

#include <SDL2/SDL.h>

#include <string>

// Every function the engine calls through the library; its headers give the types only.
#define HS_SDL_FUNCTIONS(X)       \
    X(SDL_GetError)               \
    X(SDL_setenv)                 \
    X(SDL_SetHint)                \
    X(SDL_WasInit)                \
    X(SDL_InitSubSystem)          \
    X(SDL_QuitSubSystem)          \
    X(SDL_GL_SetAttribute)        \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_CreateWindow)           \
    X(SDL_DestroyWindow)          \
    X(SDL_GetWindowID)            \
    X(SDL_GetWindowSize)          \
    X(SDL_GL_CreateContext)       \
    X(SDL_GL_DeleteContext)       \
    X(SDL_GL_MakeCurrent)         \
    X(SDL_GL_SetSwapInterval)     \
    X(SDL_GL_GetDrawableSize)     \
    X(SDL_GL_SwapWindow)          \
    X(SDL_GL_GetProcAddress)      \
    X(SDL_PollEvent)              \
    X(SDL_PushEvent)              \
    X(SDL_GetKeyFromScancode)     \
    X(SDL_OpenAudioDevice)        \
    X(SDL_PauseAudioDevice)       \
    X(SDL_CloseAudioDevice)       \
    X(SDL_GetCurrentAudioDriver)

namespace engine
{

// The library's functions, resolved once; each member has the name and type of the function it calls.
struct SdlFunctions
{
#define HS_SDL_POINTER(name) decltype(&::name) name = nullptr;
    HS_SDL_FUNCTIONS(HS_SDL_POINTER)
#undef HS_SDL_POINTER
};

class SdlLibrary
{
public:
    static constexpr const char* kDefaultName = "libSDL2-2.0.so.0";

    // The process's table, mapping the library on the first call (from any thread); nullptr, with what is
    // missing in `error`, when the library or one of its functions cannot be found. A failure is kept:
    // later calls give the same error without trying again.
    static const SdlFunctions* Get(std::string& error);
    // Maps the library `name` and resolves every function into `functions`; false, naming the library or
    // the first function that is missing in `error`, and nothing is left mapped. A mapped library stays
    // for the life of the process: its threads and hooks outlive any one user.
    static bool Load(const std::string& name, SdlFunctions& functions, std::string& error);
    // The library Get maps from now on; an earlier table or failure is forgotten (tests point it at a
    // library that is not there).
    static void SetName(const std::string& name);
    // Whether a shared library whose file name starts with `prefix` is mapped in this process now.
    static bool IsMapped(const std::string& prefix);
};

}  // namespace engine
