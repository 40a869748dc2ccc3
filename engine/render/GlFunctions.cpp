/*
 * Defines the GL function pointers, fills them from a lookup and reads the context's version
 * through them. One list macro drives the definitions, the temporary members, the lookups and the
 * stores, so they cannot drift apart.
 */
#include "engine/render/GlFunctions.h"

#include <cstdio>

#define HS_GL_DEFINE(name) hs_##name##_type hs_##name = nullptr;
HS_GL_FUNCTIONS(HS_GL_DEFINE)
#undef HS_GL_DEFINE

namespace engine
{

bool LoadGlFunctions(GlLookup lookup, std::string& error)
{
    // All or nothing: a context that lacks one function leaves the pointers of the one before.
    struct Loaded
    {
#define HS_GL_MEMBER(name) hs_##name##_type hs_##name = nullptr;
        HS_GL_FUNCTIONS(HS_GL_MEMBER)
#undef HS_GL_MEMBER
    } loaded;
#define HS_GL_RESOLVE(name)                                               \
    loaded.hs_##name = reinterpret_cast<hs_##name##_type>(lookup(#name)); \
    if (!loaded.hs_##name)                                                \
    {                                                                     \
        error = std::string("the OpenGL context has no ") + #name;        \
        return false;                                                     \
    }
    HS_GL_FUNCTIONS(HS_GL_RESOLVE)
#undef HS_GL_RESOLVE
#define HS_GL_STORE(name) ::hs_##name = loaded.hs_##name;
    HS_GL_FUNCTIONS(HS_GL_STORE)
#undef HS_GL_STORE
    return true;
}

int GlVersion()
{
    // Before a successful load the pointer is still null, and calling it would crash.
    if (!hs_glGetString)
        return 0;
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // Text starting "3.3.0" gives 3 and 3, hence 33; text that does not start with a number gives
    // 0.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2)
        return 0;
    return major * 10 + minor;
}

}  // namespace engine
