/*
 * Hands the shared UI components and one enum to the type registry in a single pass. The registry
 * learns each type's name and members from the description the type supplies, as the Reflect
 * methods of the components do. A new UI component needs its own line here.
 */
#include "game/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/AnimationSettings.h"
#include "game/ui/GasABDisable.h"
#include "game/ui/OnlyIos.h"
#include "game/ui/OpenPopupWithCallback.h"
#include "game/ui/PolicyButton.h"
#include "game/ui/Popup.h"
#include "game/ui/SafeAreaHandler.h"
#include "game/ui/Settings.h"
#include "game/ui/ShopUI.h"
#include "game/ui/TriggerInvoker.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UIRefresher.h"

namespace game
{

void RegisterUiTypes()
{
    using engine::TypeRegistry;
    // An enum has its own call because it is described by named values, not by fields and methods.
    TypeRegistry::RegisterEnum<AnimationType>();
    TypeRegistry::Register<AnimationSettings>();
    TypeRegistry::Register<Popup>();
    TypeRegistry::Register<OpenPopupWithCallback>();
    TypeRegistry::Register<Settings>();
    TypeRegistry::Register<PolicyButton>();
    TypeRegistry::Register<SafeAreaHandler>();
    TypeRegistry::Register<TutorialHand>();
    TypeRegistry::Register<UIRefresher>();
    TypeRegistry::Register<TriggerInvoker>();
    TypeRegistry::Register<OnlyIos>();
    TypeRegistry::Register<GasABDisable>();
    TypeRegistry::Register<ShopUI>();
}

}  // namespace game
