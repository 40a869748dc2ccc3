// DestroyButton: a button that destroys its target object, or its own object without one, when clicked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class DestroyButton : public engine::Component
{
public:
    engine::GameObject* TargetObject() const { return targetObject_.Get(); }
    void SetTargetObject(engine::GameObject* targetObject) { targetObject_ = targetObject; }

    static void Reflect(engine::TypeBuilder<DestroyButton>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::GameObject> targetObject_;  // empty: this object
    engine::Ref<engine::Button> button_;
    engine::ListenerId clickListener_ = 0;  // 0 while not listening
};

}  // namespace tarvel
