// AudioClip: a sound that sources play; for now generated: a sine tone of a frequency, or silence.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"

namespace engine
{

template <class T>
class TypeBuilder;

// Mono samples at kSampleRate, made from the fields on first use and again after a field changes.
class AudioClip : public DataAsset
{
public:
    static constexpr int kSampleRate = 44100;

    float frequency = 440.0f;  // (Hz); 0 or less is silence
    float length = 0.25f;      // (s)
    float amplitude = 0.25f;   // peak, 0..1

    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds);
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);

    float Length() const { return length > 0.0f ? length : 0.0f; }
    int SampleCount() const;
    // Shared with the mixer thread, which keeps the buffer it started with.
    std::shared_ptr<const std::vector<float>> Samples() const;
    // Makes, when called, the samples the fields give now (a later change of the clip leaves it alone);
    // safe to call from any thread.
    std::function<std::shared_ptr<const std::vector<float>>()> SampleMaker() const;

    static void Reflect(TypeBuilder<AudioClip>& t);

private:
    static std::shared_ptr<const std::vector<float>> Make(float frequency, float length, float amplitude);

    mutable std::shared_ptr<const std::vector<float>> samples_;
    mutable float madeFrequency_ = -1.0f;
    mutable float madeLength_ = -1.0f;
    mutable float madeAmplitude_ = -1.0f;
};

}  // namespace engine
