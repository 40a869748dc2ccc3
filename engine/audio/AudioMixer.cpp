#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine
{

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer mixer;
    return mixer;
}

namespace
{
std::string ReadCardsList()
{
    std::ifstream in("/proc/asound/cards");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool SoundServerRunning()
{
    if (std::getenv("PULSE_SERVER"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    std::error_code ignored;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ignored) ||
           std::filesystem::exists(dir / "pipewire-0", ignored);
}
}  // namespace

bool AudioMixer::SoundOutputPossible(const std::string& cardsList, bool soundServer, bool driverChosen)
{
    if (soundServer || driverChosen)
        return true;
    // The kernel lists one card per numbered line, or says it has none.
    return cardsList.find_first_not_of(" \t\r\n") != std::string::npos &&
           cardsList.find("no soundcards") == std::string::npos;
}

bool AudioMixer::OpenDevice()
{
    if (device_ != 0)
        return true;
    if (!SoundOutputPossible(ReadCardsList(), SoundServerRunning(),
                             std::getenv("SDL_AUDIODRIVER") != nullptr))
    {
        Log::Warning("AudioMixer: no sound card; playing silently");
        return false;
    }
    std::string missing;
    sdl_ = SdlLibrary::Get(missing);
    if (!sdl_)
    {
        Log::Warning("AudioMixer: no audio (" + missing + "); playing silently");
        return false;
    }
    if (!sdl_->SDL_WasInit(SDL_INIT_AUDIO) && sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("AudioMixer: no audio (") + sdl_->SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = sdl_->SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0)
    {
        Log::Warning(std::string("AudioMixer: cannot open an audio device (") + sdl_->SDL_GetError() +
                     "); playing silently");
        return false;
    }
    Log::Info(std::string("AudioMixer: sound through the ") + sdl_->SDL_GetCurrentAudioDriver() + " driver");
    sdl_->SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::CloseDevice()
{
    if (device_ == 0)
        return;
    sdl_->SDL_CloseAudioDevice(device_);
    device_ = 0;
}

int AudioMixer::Start(const VoiceSettings& settings)
{
    Voice voice;
    voice.settings = settings;
    // With a device the sound is made here rather than in the device's callback.
    if (!voice.settings.samples && voice.settings.makeSamples && HasDevice())
        voice.settings.samples = voice.settings.makeSamples();
    if (!voice.settings.samples && !voice.settings.makeSamples)
        voice.settings.samples = std::make_shared<const std::vector<float>>();
    voice.length = voice.settings.samples ? voice.settings.samples->size() : voice.settings.sampleCount;
    std::lock_guard lock(mutex_);
    voice.id = ++nextId_;
    voices_.push_back(std::move(voice));
    return nextId_;
}

void AudioMixer::Update(int voice, float volume, float pitch, bool loop, bool mute)
{
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice)
        {
            v.settings.volume = volume;
            v.settings.pitch = pitch;
            v.settings.loop = loop;
            v.settings.mute = mute;
        }
}

void AudioMixer::Stop(int voice)
{
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(int voice) const
{
    if (voice == 0)
        return false;
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == voice)
            return true;
    return false;
}

void AudioMixer::StopAll()
{
    std::lock_guard lock(mutex_);
    voices_.clear();
}

int AudioMixer::VoiceCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Tick()
{
    const uint64_t frame = Time::FrameCount();
    if (frame == tickedFrame_)
        return;
    tickedFrame_ = frame;
    if (device_ == 0)
        Advance(Time::UnscaledDeltaTime());
}

void AudioMixer::Advance(double seconds)
{
    if (seconds <= 0.0)
        return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.settings.pitch > 0.0f)
            v.position += seconds * AudioClip::kSampleRate * v.settings.pitch;
    std::erase_if(voices_,
                  [](Voice& v)
                  {
                      const double length = static_cast<double>(v.length);
                      if (v.position < length)
                          return false;
                      if (!v.settings.loop || length <= 0.0)
                          return true;
                      v.position = std::fmod(v.position, length);
                      return false;
                  });
}

void AudioMixer::Mix(float* out, int frames)
{
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    const float master = AudioListener::Volume();
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
    {
        if (!v.settings.samples)
        {
            v.settings.samples = v.settings.makeSamples();
            v.settings.makeSamples = nullptr;
        }
        const std::vector<float>& s = *v.settings.samples;
        const double length = static_cast<double>(s.size());
        const float gain = v.settings.mute ? 0.0f : v.settings.volume * master;
        const double step = std::max(0.0f, v.settings.pitch);
        for (int f = 0; f < frames && length > 0.0; ++f)
        {
            if (v.position >= length)
            {
                if (!v.settings.loop)
                    break;
                v.position = std::fmod(v.position, length);
            }
            const size_t i = static_cast<size_t>(v.position);
            const float a = s[i];
            const float b = i + 1 < s.size() ? s[i + 1] : (v.settings.loop ? s[0] : 0.0f);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            const float sample = (a + (b - a) * t) * gain;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v)
                  { return !v.settings.loop && v.position >= static_cast<double>(v.length); });
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Callback(void* self, uint8_t* stream, int bytes)
{
    auto* mixer = static_cast<AudioMixer*>(self);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
