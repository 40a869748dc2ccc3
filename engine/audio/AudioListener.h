// AudioListener: the ears of the scene, on the camera; its static volume scales every sound (0 mutes).
#pragma once

#include "engine/core/Component.h"

namespace engine
{

template <class T>
class TypeBuilder;

class AudioListener : public Component
{
public:
    static float Volume();                // 0..1, default 1
    static void SetVolume(float volume);  // clamped to 0..1; safe from any thread

    static void Reflect(TypeBuilder<AudioListener>& t);
};

}  // namespace engine
