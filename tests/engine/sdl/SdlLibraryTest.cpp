// The platform library is found and resolved whole, or refused naming what is missing, with nothing left
// mapped by a refusal and nothing retried until the name changes.
#include "engine/sdl/SdlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace sdltest
{
namespace
{

using engine::SdlFunctions;
using engine::SdlLibrary;

// Each case expects the load to fail, the error to contain the given text, and the function table
// to stay null. The second library can be loaded but is not SDL, so it fails at symbol lookup and
// must be unmapped again.
TEST(SdlLibraryTest, ALibraryThatIsMissingOrLacksAFunctionIsRefusedNamingWhatIsMissing)
{
    struct Case
    {
        const char* what;
        const char* library;
        const char* expected;  // in the error
    } cases[] = {
        {"no such file", "libhs-no-such-library.so.0", "cannot load libhs-no-such-library.so.0"},
        {"a library without the functions", "libexpat.so.1", "libexpat.so.1 has no SDL_GetError"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SdlFunctions functions;
        std::string error;
        EXPECT_FALSE(SdlLibrary::Load(c.library, functions, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(functions.SDL_GetError, nullptr);
        EXPECT_FALSE(SdlLibrary::IsMapped("libexpat")) << "a refused library stays mapped";
    }
}

// The steps share the process-wide table and build on each other: a good load, a failing name,
// then the default name again.
TEST(SdlLibraryTest, TheProcessTableResolvesEveryFunctionOnceAndAFailureIsKeptUntilTheNameChanges)
{
    std::string error;
    const SdlFunctions* first = SdlLibrary::Get(error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(SdlLibrary::IsMapped("libSDL2-2.0"));
// Expanded once per listed function; SDL_GetError, for example, becomes a null check on
// first->SDL_GetError that prints "SDL_GetError" on failure.
#define HS_SDL_CHECK(name) EXPECT_NE(first->name, nullptr) << #name;
    HS_SDL_FUNCTIONS(HS_SDL_CHECK)
#undef HS_SDL_CHECK
    EXPECT_EQ(SdlLibrary::Get(error), first);

    SdlLibrary::SetName("libhs-no-such-library.so.0");
    std::string missing;
    EXPECT_EQ(SdlLibrary::Get(missing), nullptr);
    EXPECT_NE(missing.find("libhs-no-such-library.so.0"), std::string::npos) << missing;
    std::string again;
    EXPECT_EQ(SdlLibrary::Get(again), nullptr);
    // The second request under the same bad name must give the identical message, since a failure
    // is remembered.
    EXPECT_EQ(again, missing);

    // The name outlives this test, so it must go back to the default for later users of the table.
    SdlLibrary::SetName(SdlLibrary::kDefaultName);
    const SdlFunctions* back = SdlLibrary::Get(error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->SDL_GetError, first->SDL_GetError);
    // Calling through the old table would crash if changing the name had unmapped the library.
    EXPECT_STREQ(first->SDL_GetCurrentAudioDriver(), nullptr) << "a table held from before still works";
}

}  // namespace
}  // namespace sdltest
