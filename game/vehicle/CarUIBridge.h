// CarUIBridge: the scene's holder of the driving HUD widgets and the crash camera; it hands them to
// whichever car is current.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class Image;
class Text;
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CarReference;
class RagdollOnCrash;
class carController;

class CarUIBridge : public engine::Component
{
public:
    // The latest bridge created; a second one silently takes over (the handle empties itself when it dies).
    static inline engine::Ref<CarUIBridge> Instance;

    engine::Ref<carController> car;                      // the bound car
    engine::Ref<RagdollOnCrash> ragdoll;                 // its crash handler
    engine::Ref<engine::Image> maxTimeFillImage;         // drive-time bar
    engine::Ref<engine::GameObject> maxTimeRotateImage;  // drive-time needle
    engine::Ref<engine::Image> speedFillImage;           // speed bar
    engine::Ref<engine::Text> speedText;                 // speed read-out
    engine::Ref<engine::Text> airTimeText;               // air-time text
    engine::Ref<engine::GameObject> speedEffectObject;   // high-speed effect
    engine::Ref<engine::VirtualCamera> fovCamera;        // driving camera
    engine::Ref<engine::GameObject> ragdollCamera;       // crash camera object

    void BindToCar(carController* controller, RagdollOnCrash* crashHandler);
    // Finds the controller and crash handler on the object or below it, then binds them.
    void BindToCarObject(engine::GameObject* carObject);

    static void Reflect(engine::TypeBuilder<CarUIBridge>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<CarReference> subscribed_;
    engine::ListenerId carChanged_ = 0;
};

}  // namespace game
