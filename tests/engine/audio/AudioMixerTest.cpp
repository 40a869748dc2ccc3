// Whether the mixer tries a sound device at all: without any, the audio library prints pages of errors.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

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

}  // namespace
