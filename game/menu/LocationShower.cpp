/*
 * Shows or hides one object by comparing the current location with a threshold, one step after
 * being enabled. The delayed callback holds a Ref because the component may be gone by then.
 */
#include "game/menu/LocationShower.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/run/LocationManager.h"
#include "game/utils/TimerExtension.h"

namespace game
{

void LocationShower::Reflect(engine::TypeBuilder<LocationShower>& t)
{
    t.Name("game::LocationShower").Base<engine::Component>();
    t.Field("needLocation", &LocationShower::needLocation);
    t.Field("obj", &LocationShower::obj);
}

void LocationShower::OnEnable()
{
    TimerExtension::NextFrame(
        [self = engine::Ref<LocationShower>(this)]
        {
            if (!self || !LocationManager::Instance)
                return;
            // With needLocation 3, a current location of 2 hides the object and 3 shows it.
            if (engine::GameObject* target = self->obj.Get())
                target->SetActive(LocationManager::CurrentLocation() >= self->needLocation);
        });
}

}  // namespace game
