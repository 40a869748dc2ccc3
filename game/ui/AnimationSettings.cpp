/*
 * Names the animation settings for the type registry, so that their fields can be reached by name.
 */
#include "game/ui/AnimationSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void AnimationSettings::Reflect(engine::TypeBuilder<AnimationSettings>& t)
{
    t.Name("game::AnimationSettings");
    t.Field("animationType", &AnimationSettings::animationType);
    t.Field("duration", &AnimationSettings::duration).Tooltip("seconds; 0 or less jumps to the end state");
    t.Field("ease", &AnimationSettings::ease);
    // The flags add up: the default 3 is X plus Y, so Z keeps its size.
    t.Field("scaleAxes", &AnimationSettings::scaleAxes).Tooltip("axes that start from zero: X 1, Y 2, Z 4");
}

}  // namespace game
