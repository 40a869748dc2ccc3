// Whether the mixer tries a sound device at all: without any, the audio library prints pages of errors.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

#include <cstdlib>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/sdl/SdlLibrary.h"

namespace
{

TEST(AudioMixerTest, ADeviceIsTriedOnlyWhereACardAServerOrAChosenDriverCanGiveOne)
{
    struct Case
    {
        const char* what;
        const char* cards;  // the kernel's list
        bool server;
        bool driverChosen;
        bool tried;
    } cases[] = {
        {"one card", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n", false, false, true},
        {"the kernel says none", "--- no soundcards ---\n", false, false, false},
        {"no sound in the kernel at all", "", false, false, false},
        {"a blank list", " \n", false, false, false},
        {"a sound server without a local card", "", true, false, true},
        {"a driver asked for by name", "--- no soundcards ---\n", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::AudioMixer::SoundOutputPossible(c.cards, c.server, c.driverChosen), c.tried);
    }
}

// The device opens through the platform library, mapped on first use; without the library the mixer says
// which one is missing and plays silently, as it does without a card.
TEST(AudioMixerTest, TheDeviceOpensThroughTheLibraryOrPlaysSilentlyNamingTheLibraryThatIsMissing)
{
    struct Case
    {
        const char* what;
        const char* library;
        bool opens;
        const char* logged;
    } cases[] = {
        {"the library is there", engine::SdlLibrary::kDefaultName, true, "sound through the dummy driver"},
        {"the library is missing", "libhs-no-such-library.so.0", false,
         "AudioMixer: no audio (cannot load libhs-no-such-library.so.0"},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device with no sound card, on any machine
    engine::AudioMixer& mixer = engine::AudioMixer::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::SdlLibrary::SetName(c.library);
        engine::LogCapture log;
        EXPECT_EQ(mixer.OpenDevice(), c.opens);
        EXPECT_EQ(mixer.HasDevice(), c.opens);
        EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Texts());
        mixer.CloseDevice();
    }
    engine::SdlLibrary::SetName(engine::SdlLibrary::kDefaultName);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
