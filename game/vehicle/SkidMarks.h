// SkidMarks: one wheel's skid trail and smoke, running while the car slides sideways on the ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class ParticleSystem;
class TrailRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class carController;

class SkidMarks : public engine::Component
{
public:
    engine::Ref<engine::TrailRenderer> skidMark;     // the trail on this object, found at creation
    engine::Ref<engine::ParticleSystem> smoke;       // the smoke on this object, found at creation
    engine::Ref<game::carController> carController;  // the car whose slide draws the marks

    static void Reflect(engine::TypeBuilder<SkidMarks>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
};

}  // namespace game
