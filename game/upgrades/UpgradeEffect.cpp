/*
 * Runs an upgrade showcase as one coroutine: hide the menu, raise a dedicated camera, wait, switch
 * the new look on with its particle effects, then wait again before ending. Each change that must
 * be undone is recorded in a local object whose destructor reverts it, so the normal end and an
 * early stop share one cleanup path. The effect and the object list are taken by value, which
 * keeps them alive in the coroutine across the waits.
 */
#include "game/upgrades/UpgradeEffect.h"

#include "engine/base/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/run/GameManager.h"

namespace game
{

using engine::GameObject;
using engine::Ref;

void UpgradeEffect::Reflect(engine::TypeBuilder<UpgradeEffect>& t)
{
    t.Name("game::UpgradeEffect");
    t.Field("showcaseCamera", &UpgradeEffect::showcaseCamera);
    t.Field("fxDelay", &UpgradeEffect::fxDelay);
    t.Field("effects", &UpgradeEffect::effects);
    t.Field("showcaseDuration", &UpgradeEffect::showcaseDuration);
}

engine::Routine UpgradeEffect::Play(UpgradeEffect effect, std::function<void()> onActivate,
                                    std::vector<Ref<GameObject>> hideOnShowcase,
                                    std::function<void()> onShowcaseStart)
{
    // With neither camera nor effects the new look still switches on at once; nothing is hidden
    // and onShowcaseStart is not called.
    if (!effect.HasEffect())
    {
        if (onActivate)
            onActivate();
        co_return;
    }

    // Restores what the showcase changed, also when the routine is stopped early (a second upgrade, the
    // scene going away): otherwise the camera stays on at the raised priority and the menu stays hidden.
    struct Restore
    {
        std::vector<Ref<GameObject>> hidden;
        Ref<GameObject> cameraObject;
        Ref<engine::VirtualCamera> camera;
        int previousPriority = 0;

        ~Restore()
        {
            // The references are resolved again here because the objects may have been destroyed
            // during the waits. With no camera object recorded, only the hidden objects are
            // handled.
            if (GameObject* object = cameraObject.Get())
            {
                if (engine::VirtualCamera* vcam = camera.Get())
                    vcam->SetPriority(previousPriority);
                object->SetActive(false);
                engine::Log::Info("UpgradeEffect: showcase camera off, back to the previous camera");
            }
            for (const auto& object : hidden)
                if (object)
                    object->SetActive(true);
        }
    } restore;

    auto hide = [&restore](const Ref<GameObject>& object)
    {
        // Objects that are already off are not recorded, so the cleanup does not turn on something
        // that was inactive before. This also keeps an object present in both lists from being
        // recorded twice.
        if (object && object->ActiveSelf())
        {
            object->SetActive(false);
            restore.hidden.push_back(object);
        }
    };
    if (GameManager* manager = GameManager::Instance.Get())
        for (const auto& object : manager->menuObjects)
            hide(object);
    for (const auto& object : hideOnShowcase)
        hide(object);

    if (onShowcaseStart)
        onShowcaseStart();

    if (GameObject* cameraObject = effect.showcaseCamera.Get())
    {
        restore.cameraObject = cameraObject;
        restore.camera = cameraObject->GetComponent<engine::VirtualCamera>();
        cameraObject->SetActive(true);
        if (engine::VirtualCamera* camera = restore.camera.Get())
        {
            // The old priority must be read before it is overwritten: a camera at 10 goes to 100
            // and returns to 10.
            restore.previousPriority = camera->Priority();
            camera->SetPriority(SHOWCASE_PRIORITY);
            engine::Log::Info("UpgradeEffect: Камера {0} включена (приоритет {1})", cameraObject->Name(),
                              SHOWCASE_PRIORITY);
        }
        else
            engine::Log::Warning("UpgradeEffect: " + cameraObject->Name() + " has no virtual camera");
    }

    // A zero or negative delay skips the wait, so the look switches in the same step as the
    // camera.
    if (effect.fxDelay > 0.0f)
        co_await engine::WaitSeconds{effect.fxDelay};

    if (onActivate)
        onActivate();
    for (const auto& fx : effect.effects)
        if (engine::ParticleSystem* system = fx.Get())
        {
            system->GetGameObject().SetActive(true);
            system->Play();
            engine::Log::Info("UpgradeEffect: FX " + system->Name() + " запущен");
        }

    // Leaving the body after this wait destroys the restore object, which ends the showcase.
    if (effect.showcaseDuration > 0.0f)
        co_await engine::WaitSeconds{effect.showcaseDuration};
}

}  // namespace game
