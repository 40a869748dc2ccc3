/*
 * Generates a clip's samples from its frequency, length and amplitude. Samples keeps the last
 * buffer and makes a new one when a field differs, while SampleMaker returns a function that does
 * the same work later from copied values. Both end in Make, which touches no clip state.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeSeconds = 0.005f;  // short ramps at both ends keep a tone from clicking

// Negative and NaN lengths count as 0; 0.25 s gives 0.25 * 44100 = 11025 samples.
int SampleCountFor(float length)
{
    const float seconds = length > 0.0f ? length : 0.0f;
    return static_cast<int>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}
}  // namespace

void AudioClip::Reflect(TypeBuilder<AudioClip>& t)
{
    t.Name("engine::AudioClip").Base<DataAsset>();
    t.Field("frequency", &AudioClip::frequency).Tooltip("tone (Hz); 0 = silence");
    t.Field("length", &AudioClip::length);
    t.Field("amplitude", &AudioClip::amplitude).Range(0, 1);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->frequency = frequency;
    clip->length = seconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds)
{
    return Tone(std::move(name), 0.0f, seconds);
}

int AudioClip::SampleCount() const
{
    return SampleCountFor(length);
}

std::shared_ptr<const std::vector<float>> AudioClip::Samples() const
{
    if (samples_ && madeFrequency_ == frequency && madeLength_ == length && madeAmplitude_ == amplitude)
        return samples_;
    // A new buffer replaces the old one instead of overwriting it, so whoever still holds the old
    // one keeps its samples unchanged.
    samples_ = Make(frequency, length, amplitude);
    madeFrequency_ = frequency;
    madeLength_ = length;
    madeAmplitude_ = amplitude;
    return samples_;
}

std::function<std::shared_ptr<const std::vector<float>>()> AudioClip::SampleMaker() const
{
    // Captures the values and not the clip, so the function may outlive it.
    return [frequency = frequency, length = length, amplitude = amplitude]
    {
        return Make(frequency, length, amplitude);
    };
}

std::shared_ptr<const std::vector<float>> AudioClip::Make(float frequency, float length, float amplitude)
{
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(SampleCountFor(length)), 0.0f);
    // At 0 Hz or below the zero-filled buffer is returned at its full length.
    if (frequency > 0.0f)
    {
        const int fade = std::max(1, static_cast<int>(kFadeSeconds * kSampleRate));
        const int n = static_cast<int>(samples->size());
        const float peak = std::clamp(amplitude, 0.0f, 1.0f);
        for (int i = 0; i < n; ++i)
        {
            // With a fade of 220 samples the gain is 0 at i = 0, 0.5 at i = 110 and back to 0 at
            // the last sample. A clip shorter than both ramps never reaches its peak.
            const float ramp =
                std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(n - 1 - i) / fade});
            (*samples)[static_cast<size_t>(i)] =
                peak * ramp * static_cast<float>(std::sin(kTwoPi * frequency * i / kSampleRate));
        }
    }
    return samples;
}

}  // namespace engine
