/*
 * Plays generated tones through an audio source and checks how long voices last, how loud they
 * come out and which samples they carry. Playing starts voices in the one mixer the whole process
 * shares, and two things move them on: running frames of the runtime, or pulling samples straight
 * from the mixer. No test here opens a sound device, so the frame clock alone can bring a voice to
 * its end. Because the runtime, the mixer and the listener volume outlive a test, the fixture
 * resets them before and after each one. The last test looks at clips alone, without a source or
 * the mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace
{

// At 120 frames a second the clip lengths below come out as whole frames: half a second is 60 of
// them.
constexpr float kFrame = 1.0f / 120.0f;

class AudioSourceTest : public ::testing::Test
{
protected:
    // The runtime is shut down before the speaker is created, since a later shutdown would take
    // the new object with it. The resets also run here, not only in TearDown, so that nothing
    // played earlier in the process is counted or mixed.
    void SetUp() override
    {
        Runtime::Shutdown();
        AudioMixer::Instance().StopAll();
        AudioListener::SetVolume(1);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override
    {
        Runtime::Shutdown();
        AudioMixer::Instance().StopAll();
        AudioListener::SetVolume(1);
    }
    // Returns the largest magnitude over both channels, so a negative crest counts as much as a
    // positive one. The mixer writes two floats per frame, hence the doubled buffer. Mixing also
    // consumes the sound: each call moves the playing voices on by that many frames.
    static float Peak(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        AudioMixer::Instance().Mix(out.data(), frames);
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessPlaybackRunsItsCourseOnTheFrameClock)
{
    struct Case
    {
        const char* name;
        float pitch;
        bool loop;
        // Half a second at pitch 1 is 60 frames, so the voice must live at 59 and be gone at 61;
        // at pitch 0.5 the same clip takes 120 frames. The looped case runs 600 frames, ten times
        // its clip's length.
        int framesStillPlaying;
    };
    const Case cases[] = {
        {"half a second at pitch 1", 1.0f, false, 59},
        {"twice as long at pitch 0.5", 0.5f, false, 119},
        {"looped: goes on", 1.0f, true, 600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        source->clip = AudioClip::Tone("Beep", 440, 0.5f);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        Runtime::RunFrames(c.framesStillPlaying, kFrame);
        EXPECT_TRUE(source->IsPlaying());
        if (!c.loop)
        {
            Runtime::RunFrames(2, kFrame);
            EXPECT_FALSE(source->IsPlaying());
        }
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsThemAll)
{
    source->clip = AudioClip::Tone("Engine", 110, 1.0f);
    source->loop = true;
    source->Play();
    // A tenth of a second is 12 frames, so the 24 frames run below are well past its end.
    const auto coin = AudioClip::Tone("Coin", 880, 0.1f);
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin, 0.5f);
    // Playing the same clip twice gives two voices; the second does not replace the first.
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 3);
    EXPECT_EQ(source->clip->Name(), "Engine");  // a one-shot leaves the clip alone
    Runtime::RunFrames(24, kFrame);             // the one-shots are over, the loop is not
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(coin, 1.0f);
    source->Stop();
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0);

    source->clip = nullptr;
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("Play without a clip"));
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeScaleWhatIsMixed)
{
    source->clip = AudioClip::Tone("Tone", 441, 1.0f);
    source->clip->amplitude = 0.5f;
    source->volume = 0.5f;
    source->Play();
    // The clip's amplitude and the source's volume multiply: 0.5 times 0.5 is 0.25, with the
    // listener at 1. The tolerance is there because no sample has to fall exactly on a crest.
    EXPECT_NEAR(Peak(4410), 0.25f, 0.01f);

    AudioListener::SetVolume(0);  // the "sound off" setting silences everything
    EXPECT_EQ(Peak(441), 0.0f);
    AudioListener::SetVolume(1);

    source->mute = true;  // reaches the playing voice at the next update
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(Peak(441), 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // muted still plays

    source->GetGameObject().SetActive(false);  // leaving the active hierarchy stops it
    EXPECT_FALSE(source->IsPlaying());
}

// Without a device a voice's sound is made only when it is first mixed: it must be the clip's sound as it
// was when the voice started, for the clip and for one-shots alike, whatever the clip became since.
TEST_F(AudioSourceTest, ASoundMadeWhenFirstMixedIsTheClipAsItWasWhenItStarted)
{
    struct Case
    {
        const char* what;
        bool oneShot;
    };
    const Case cases[] = {{"the clip", false}, {"a one-shot", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioMixer::Instance().StopAll();
        const auto tone = AudioClip::Tone("Tone", 523, 0.02f);
        tone->amplitude = 0.75f;
        // A copy taken after the amplitude is set and before the clip is changed, so it holds the
        // sound as it is when the voice starts.
        const std::vector<float> expected = *tone->Samples();
        // With no clip on the source, the one-shot's sound can come only from the argument.
        source->clip = c.oneShot ? nullptr : tone;
        if (c.oneShot)
            source->PlayOneShot(tone, 1.0f);
        else
            source->Play();
        tone->frequency = 97;  // the playing voice keeps the sound it started with
        tone->length = 0.5f;
        // The 100 frames past the end make room to see silence follow the last sample.
        const int frames = static_cast<int>(expected.size()) + 100;
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        AudioMixer::Instance().Mix(out.data(), frames);
        // Even positions hold the first channel. The values must match exactly, as nothing scales
        // them at full volume.
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(out[2 * i], expected[i]) << "sample " << i;
        EXPECT_EQ(out[2 * expected.size()], 0.0f);  // and ended with its own length
        // No frame was run, so it was the mixing itself that finished the voice.
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST(AudioClipTest, GeneratedTonesHaveTheirLengthAndSilenceIsSilent)
{
    const auto tone = AudioClip::Tone("A", 440, 0.25f);
    EXPECT_EQ(tone->SampleCount(), AudioClip::kSampleRate / 4);
    const auto samples = tone->Samples();
    EXPECT_EQ(static_cast<int>(samples->size()), tone->SampleCount());
    // This compares the two handles and not the samples: a second request must give the same
    // buffer.
    EXPECT_EQ(tone->Samples(), samples);  // made once
    tone->length = 0.5f;
    EXPECT_EQ(static_cast<int>(tone->Samples()->size()),
              AudioClip::kSampleRate / 2);  // remade after a change
    const auto quiet = AudioClip::Silence("Rest", 0.1f)->Samples();
    EXPECT_TRUE(std::all_of(quiet->begin(), quiet->end(), [](float v) { return v == 0.0f; }));
}

}  // namespace
