/*
 * Ties a button's click to the destruction of an object. OnCreate adds the click listener and
 * keeps its id, OnClick picks the target, and OnDestroy removes the listener, whose lambda
 * captures a raw this.
 */
#include "sdk/core/device/DestroyButton.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void DestroyButton::OnCreate()
{
    button_ = GetComponent<engine::Button>();
    if (!button_)
    {
        Tarvel::Logger().LogWarning("DestroyButton on " + Name() + " has no button");
        return;
    }
    clickListener_ = button_->onClick.AddListener([this] { OnClick(); });
}

// The id is still 0 when OnCreate found no button, and the button itself may already be gone, so
// both are checked.
void DestroyButton::OnDestroy()
{
    // Only the listener added here: other listeners of the button are not this component's to drop.
    if (clickListener_ != 0 && button_)
    {
        button_->onClick.RemoveListener(clickListener_);
    }
    clickListener_ = 0;
}

void DestroyButton::OnClick()
{
    engine::GameObject* target = targetObject_ ? targetObject_.Get() : &GetGameObject();
    engine::Object::Destroy(target);
}

void DestroyButton::Reflect(engine::TypeBuilder<DestroyButton>& t)
{
    t.Name("tarvel::DestroyButton").Base<engine::Component>().Requires<engine::Button>();
    t.Field("_targetObject", &DestroyButton::targetObject_).Tooltip("object to destroy; empty: this one");
}

}  // namespace tarvel
