/*
 * Chains two next-frame timers to rebuild the object's layout: OnEnable schedules Refresh, and
 * Refresh schedules the rebuild itself. A direct call to Refresh therefore waits for one step
 * only.
 */
#include "game/ui/UIRefresher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/TimerExtension.h"

namespace game
{

void UIRefresher::Reflect(engine::TypeBuilder<UIRefresher>& t)
{
    t.Name("game::UIRefresher").Base<engine::Component>();
    t.Method("Refresh", &UIRefresher::Refresh);
}

void UIRefresher::OnEnable()
{
    TimerExtension::NextFrame(
        [self = engine::Ref<UIRefresher>(this)]
        {
            // The component may be destroyed before the timer fires, hence the Ref instead of a
            // bare this.
            if (self)
                self->Refresh();
        });
}

void UIRefresher::Refresh()
{
    TimerExtension::NextFrame(
        [self = engine::Ref<UIRefresher>(this)]
        {
            if (!self)
                return;
            if (engine::RectTransform* rect = self->GetGameObject().GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        });
}

}  // namespace game
