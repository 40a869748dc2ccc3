// AudioSource: plays a clip (looped or once) and one-shot sounds on top, with volume, pitch and mute.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine
{

class AudioClip;
template <class T>
class TypeBuilder;

// Sounds are not positioned: every source is heard at its volume times the listener volume. Changes of
// volume, pitch, loop and mute reach the playing sounds, one-shots included, at the next update.
// Disabling the source or leaving the active hierarchy stops its sounds.
class AudioSource : public Component
{
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays the clip when the source becomes active

    void Play();  // the clip from its start (a playing clip restarts); no clip: nothing, logged
    void Stop();  // the clip and every one-shot
    // Plays a clip once over whatever is playing, at volume x volumeScale; the source's clip stays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The clip or a one-shot is sounding (or, without a device, would be).
    bool IsPlaying() const;

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct OneShot
    {
        int voice;
        float scale;
    };
    void Push();
    AudioMixer::VoiceSettings VoiceOf(const AudioClip& sound, const AudioMixer& mixer, float voiceVolume,
                                      bool voiceLoop) const;
    int voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
