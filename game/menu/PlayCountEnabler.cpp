/*
 * Shows or hides a list of objects by the number of attempts. Apply reads the count through
 * GameManager, so OnEnable runs it only when an instance exists, retrying once at the next step.
 */
#include "game/menu/PlayCountEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/run/GameManager.h"
#include "game/utils/TimerExtension.h"

namespace game
{

void PlayCountEnabler::Reflect(engine::TypeBuilder<PlayCountEnabler>& t)
{
    t.Name("game::PlayCountEnabler").Base<engine::Component>();
    t.Field("targets", &PlayCountEnabler::targets);
    t.Field("needAttempts", &PlayCountEnabler::needAttempts);
}

void PlayCountEnabler::OnEnable()
{
    if (GameManager::Instance)
    {
        Apply();
        return;
    }
    TimerExtension::NextFrame(
        [self = engine::Ref<PlayCountEnabler>(this)]
        {
            // Still no run controller a step later: nothing to decide from.
            if (self && GameManager::Instance)
                self->Apply();
        });
}

void PlayCountEnabler::Apply()
{
    // With needAttempts 3, two attempts hide the targets and three show them; empty references are
    // skipped.
    const bool show = GameManager::Attempts() >= needAttempts;
    for (const auto& target : targets)
        if (target)
            target->SetActive(show);
}

}  // namespace game
