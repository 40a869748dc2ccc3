// TaxiEndPoint: the drop-off trigger of a taxi ride; active only while its start point's passenger rides.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TaxiStartPoint;

class TaxiEndPoint : public engine::Component
{
public:
    engine::Ref<engine::GameObject> endVisual;          // marker shown while active (optional)
    engine::Ref<engine::Transform> passengerExitPoint;  // where the passenger gets out; none = this point
    engine::Ref<engine::AudioSource> triggerAudioSource;
    std::shared_ptr<engine::AudioClip> endPointEnterSound;
    float endPointEnterVolume = 1.0f;

    bool IsActive() const { return isActive; }
    TaxiStartPoint* Owner() const;
    void Activate(TaxiStartPoint& owner);  // shows the visual
    void Deactivate();                     // hides the visual and forgets the owner
    engine::Transform& ExitPoint();

    static void Reflect(engine::TypeBuilder<TaxiEndPoint>& t);

protected:
    void OnCreate() override;
    void OnReset() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<TaxiStartPoint> ownerStartPoint;
    bool isActive = false;
};

}  // namespace game
