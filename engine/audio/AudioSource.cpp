#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

AudioMixer::VoiceSettings AudioSource::VoiceOf(const AudioClip& sound, const AudioMixer& mixer,
                                               float voiceVolume, bool voiceLoop) const
{
    AudioMixer::VoiceSettings settings;
    // Without a device nobody hears the voice: it runs on its length, and the sound is made only if it is
    // ever mixed.
    if (mixer.HasDevice())
        settings.samples = sound.Samples();
    else
    {
        settings.sampleCount = static_cast<size_t>(sound.SampleCount());
        settings.makeSamples = sound.SampleMaker();
    }
    settings.volume = voiceVolume;
    settings.pitch = pitch;
    settings.loop = voiceLoop;
    settings.mute = mute;
    return settings;
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t)
{
    t.Name("engine::AudioSource").Base<Component>();
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume).Range(0, 1);
    t.Field("pitch", &AudioSource::pitch).Range(-3, 3);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play()
{
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.Stop(voice_);
    voice_ = 0;
    if (!clip)
    {
        Log::Warning("AudioSource on {0}: Play without a clip", Name());
        return;
    }
    voice_ = mixer.Start(VoiceOf(*clip, mixer, volume, loop));
}

void AudioSource::Stop()
{
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.Stop(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_)
        mixer.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    if (!oneShot)
    {
        Log::Warning("AudioSource on {0}: PlayOneShot without a clip", Name());
        return;
    }
    if (!IsActiveAndEnabled())
    {
        Log::Warning("AudioSource on {0}: PlayOneShot on an inactive source is not heard", Name());
        return;
    }
    AudioMixer& mixer = AudioMixer::Instance();
    const int id = mixer.Start(VoiceOf(*oneShot, mixer, volume * volumeScale, false));
    oneShots_.push_back({id, volumeScale});
}

bool AudioSource::IsPlaying() const
{
    const AudioMixer& mixer = AudioMixer::Instance();
    if (mixer.IsPlaying(voice_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return mixer.IsPlaying(shot.voice); });
}

void AudioSource::Push()
{
    AudioMixer& mixer = AudioMixer::Instance();
    if (voice_ != 0)
    {
        if (mixer.IsPlaying(voice_))
            mixer.Update(voice_, volume, pitch, loop, mute);
        else
            voice_ = 0;
    }
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
    for (const OneShot& shot : oneShots_)
        mixer.Update(shot.voice, volume * shot.scale, pitch, false, mute);
}

void AudioSource::OnEnable()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnUpdate()
{
    AudioMixer::Instance().Tick();
    Push();
}

}  // namespace engine
