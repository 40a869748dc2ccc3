// The renderer's GL functions come from the context whole or not at all: a context that lacks one is
// refused naming it, and the functions already loaded stay as they were.
#include "engine/render/GlFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace rendertest
{
namespace
{

void Placeholder() {}

// Every function is "there" except the one named in `lacking`.
const char* lacking = nullptr;
void* Lookup(const char* name)
{
    return lacking && std::strcmp(name, lacking) == 0 ? nullptr : reinterpret_cast<void*>(&Placeholder);
}

TEST(GlFunctionsTest, AContextLackingAFunctionIsRefusedNamingItAndChangesNoPointer)
{
    const auto before = hs_glDrawArrays;
    for (const char* missing : {"glActiveTexture", "glFenceSync", "glViewport"})
    {
        SCOPED_TRACE(missing);
        lacking = missing;
        std::string error;
        EXPECT_FALSE(engine::LoadGlFunctions(&Lookup, error));
        EXPECT_EQ(error, std::string("the OpenGL context has no ") + missing);
        EXPECT_EQ(hs_glDrawArrays, before);
    }
    lacking = nullptr;
}

}  // namespace
}  // namespace rendertest
