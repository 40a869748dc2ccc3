// AudioMixer: the voices that sources play, mixed to the SDL audio device when one is open, else silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{

struct SdlFunctions;

// Without a device (headless runs, tests, a machine without sound) voices still run their course in
// step with the frame clock, so "is playing" answers the same with and without sound.
class AudioMixer
{
public:
    struct VoiceSettings
    {
        std::shared_ptr<const std::vector<float>> samples;  // mono at AudioClip::kSampleRate
        float volume = 1.0f;
        float pitch = 1.0f;  // playback rate; 0 or less holds the voice where it is
        bool loop = false;
        bool mute = false;
        // Instead of samples: their count and how to make them, made only if the voice is ever mixed (a
        // voice started without a device is heard by nobody and needs its length only).
        size_t sampleCount = 0;
        std::function<std::shared_ptr<const std::vector<float>>()> makeSamples;
    };

    static AudioMixer& Instance();

    // Opens the default output device through SDL (the library is loaded and its audio subsystem started
    // if needed); false, with a warning naming what is missing, when there is none. Call from the main
    // thread.
    bool OpenDevice();
    // Whether a device can be there: a sound server's socket, a driver chosen through SDL_AUDIODRIVER, or
    // a card in the kernel's list (`cardsList`, the text of /proc/asound/cards, empty when missing).
    // Without one the audio library's own attempts only print pages of errors.
    static bool SoundOutputPossible(const std::string& cardsList, bool soundServer, bool driverChosen);
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }

    int Start(const VoiceSettings& settings);  // a voice id, never 0
    void Update(int voice, float volume, float pitch, bool loop, bool mute);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void StopAll();
    int VoiceCount() const;

    // Once per frame (sources call it; repeated calls in one frame do nothing): without a device the
    // voices move on by the frame's real time.
    void Tick();
    // Moves every voice on by `seconds` as if it had been heard.
    void Advance(double seconds);
    // Mixes `frames` stereo frames into `out` (interleaved, overwritten); the device callback.
    void Mix(float* out, int frames);

private:
    struct Voice
    {
        int id = 0;
        VoiceSettings settings;
        size_t length = 0;      // in samples, whether they are made yet or not
        double position = 0.0;  // in samples
    };
    AudioMixer() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int nextId_ = 0;
    const SdlFunctions* sdl_ = nullptr;  // the platform library, loaded by the first OpenDevice
    uint32_t device_ = 0;
    uint64_t tickedFrame_ = ~uint64_t{0};
};

}  // namespace engine
