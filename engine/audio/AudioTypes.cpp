#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void RegisterAudioTypes()
{
    TypeRegistry::Register<AudioClip>();
    TypeRegistry::Register<AudioSource>();
    TypeRegistry::Register<AudioListener>();
}

}  // namespace engine
