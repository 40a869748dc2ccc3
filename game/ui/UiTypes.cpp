#include "game/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/Popup.h"

namespace game
{

void RegisterUiTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Popup>();
}

}  // namespace game
