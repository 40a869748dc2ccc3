/*
 * Holds one volume for the whole process, shared by all listeners.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
std::atomic<float> listenerVolume{1.0f};  // read by the mixer thread
}

void AudioListener::Reflect(TypeBuilder<AudioListener>& t)
{
    t.Name("engine::AudioListener").Base<Component>();
}

float AudioListener::Volume()
{
    return listenerVolume.load(std::memory_order_relaxed);
}

void AudioListener::SetVolume(float volume)
{
    // Clamping on store means readers get 0 to 1; relaxed order is enough because no other data
    // depends on it.
    listenerVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace engine
