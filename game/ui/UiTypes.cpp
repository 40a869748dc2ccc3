#include "game/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/AnimationSettings.h"
#include "game/ui/OpenPopupWithCallback.h"
#include "game/ui/Popup.h"
#include "game/ui/Settings.h"

namespace game
{

void RegisterUiTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<AnimationType>();
    TypeRegistry::Register<AnimationSettings>();
    TypeRegistry::Register<Popup>();
    TypeRegistry::Register<OpenPopupWithCallback>();
    TypeRegistry::Register<Settings>();
}

}  // namespace game
