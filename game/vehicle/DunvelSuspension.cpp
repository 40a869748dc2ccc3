/*
 * Holds the car up at one wheel. At start the mount is moved above the wheel, the wheel loses its
 * own joint, collider and body, and its radius is tied to the upgrade level, at once or when an
 * upgrade manager appears. From then on each physics step probes down from the mount, pushes the
 * car's body with the spring force and moves the wheel to where the probe stopped, or eases it
 * towards its rest place in the air.
 */
#include "game/vehicle/DunvelSuspension.h"

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

using engine::Vector3;

namespace
{
// After 10 steps about 0.9^10 = 35% of a fixed gap is left; the pace depends on the length of the
// physics step.
constexpr float kAirborneWheelFollow = 0.1f;  // share of the way to the rest place per physics step
}  // namespace

void DunvelSuspension::Reflect(engine::TypeBuilder<DunvelSuspension>& t)
{
    t.Name("game::DunvelSuspension").Base<engine::Component>();
    t.Field("suspensionRestDist", &DunvelSuspension::suspensionRestDist).Tooltip("set at start (m)");
    t.Field("wheelRadius", &DunvelSuspension::wheelRadius).Tooltip("probing sphere radius (m)");
    t.Field("springStrength", &DunvelSuspension::springStrength);
    t.Field("springDamper", &DunvelSuspension::springDamper);
    t.Field("rayDidHit", &DunvelSuspension::rayDidHit).Hidden();
    t.Field("carRigidBody", &DunvelSuspension::carRigidBody);
    t.Field("wheel", &DunvelSuspension::wheel);
    t.Field("wheelRestDistance", &DunvelSuspension::wheelRestDistance).Tooltip("set at start (m)");
    t.Field("groundLayer", &DunvelSuspension::groundLayer).LayerMask();
    t.Field("wheelRadiusLevels", &DunvelSuspension::wheelRadiusLevels);
    t.Field("baseWheelRadius", &DunvelSuspension::baseWheelRadius).Tooltip("set at start (m)");
    t.Field("subscribedToUpgrade", &DunvelSuspension::subscribedToUpgrade).Hidden();
    t.Method("OnCarLevelChanged", &DunvelSuspension::OnCarLevelChanged);
    t.Method("ApplyWheelRadiusByLevel", &DunvelSuspension::ApplyWheelRadiusByLevel);
}

void DunvelSuspension::OnStart()
{
    if (!wheel || !carRigidBody)
    {
        engine::Log::Error("DunvelSuspension [{0}]: wheel or carRigidBody is not set", Name());
        return;
    }
    SetUpMount();
    StripWheelPhysics();
    // This has to follow the stripping, which takes wheelRadius from the wheel's collider; the
    // base would otherwise miss that radius.
    baseWheelRadius = wheelRadius;
    ready_ = true;

    if (UpgradeManager* manager = UpgradeManager::Instance.Get())
    {
        SubscribeToUpgrade(*manager);
        ApplyWheelRadiusByLevel();
    }
    else
        StartRoutine(WaitForUpgradeManager());
}

void DunvelSuspension::SetUpMount()
{
    // The mount sits at the car's base height right above the wheel; the spring spans the gap.
    engine::Transform& mount = GetTransform();
    mount.SetPosition(wheel->Position());
    // Zeroing only local y keeps the mount in line with the wheel. With an unscaled parent and the
    // wheel 0.4 m below its origin, the rest length becomes 0.4 m.
    Vector3 local = mount.LocalPosition();
    local.y = 0.0f;
    mount.SetLocalPosition(local);
    suspensionRestDist = Vector3::Distance(mount.Position(), wheel->Position());
    wheelRestDistance = suspensionRestDist;
}

void DunvelSuspension::StripWheelPhysics()
{
    // The wheel becomes a plain visual. Destroying takes effect at once, so the next simulation step
    // already runs without the wheel's joint, collider and body. The collider goes before the body, so it
    // never joins the car's compound shape.
    engine::GameObject& object = wheel->GetGameObject();
    if (auto* joint = object.GetComponent<engine::ConfigurableJoint>())
        engine::Object::Destroy(joint);
    if (auto* sphere = object.GetComponent<engine::SphereCollider>())
    {
        // Read before the collider goes; a wheel without one keeps the radius set on the
        // component.
        wheelRadius = sphere->Radius();
        engine::Object::Destroy(sphere);
    }
    if (auto* body = object.GetComponent<engine::RigidBody>())
        engine::Object::Destroy(body);
}

void DunvelSuspension::SubscribeToUpgrade(UpgradeManager& manager)
{
    if (subscribedToUpgrade)
        return;
    levelListener_ = manager.OnCarLevelChanged.Add([this](int level) { OnCarLevelChanged(level); });
    upgradeSource_ = &manager;
    subscribedToUpgrade = true;
}

engine::Routine DunvelSuspension::WaitForUpgradeManager()
{
    co_await engine::WaitUntil([] { return static_cast<bool>(UpgradeManager::Instance); });
    // Level changes before the subscription went unheard, so the current level is applied right
    // after it.
    SubscribeToUpgrade(*UpgradeManager::Instance);
    ApplyWheelRadiusByLevel();
    engine::Log::Info("DunvelSuspension [" + Name() + "]: UpgradeManager найден, радиус применён");
}

void DunvelSuspension::OnCarLevelChanged(int /*level*/)
{
    ApplyWheelRadiusByLevel();
}

// Falls back on baseWheelRadius, so start-up must have set that first. With entries for levels 1,
// 5 and 3 in that order, car level 6 ends on the entry for 3. Without entries or a manager the
// radius stays as it is.
void DunvelSuspension::ApplyWheelRadiusByLevel()
{
    UpgradeManager* manager = UpgradeManager::Instance.Get();
    if (wheelRadiusLevels.empty() || !manager)
        return;
    const int carLevel = manager->CarLevel();
    // The table is not sorted: a lower level stored after a higher one wins over it.
    const WheelRadiusLevel* found = nullptr;
    for (const WheelRadiusLevel& entry : wheelRadiusLevels)
        if (entry.level <= carLevel)
            found = &entry;
    if (found)
    {
        wheelRadius = found->radius;
        engine::Log::Info("DunvelSuspension [{0}]: CarLevel={1}, wheelRadius={2}", Name(), carLevel,
                          wheelRadius);
    }
    else
        wheelRadius = baseWheelRadius;
}

void DunvelSuspension::OnPhysicsStep()
{
    // Start-up stops early when a reference is missing, and the wheel or body can go later; the
    // spring then does nothing.
    if (!ready_ || !wheel || !carRigidBody)
        return;
    const engine::Transform& mount = GetTransform();
    const Vector3 origin = mount.Position();
    const Vector3 up = mount.Up();

    rayDidHit = engine::Physics::SphereCast(origin, wheelRadius, -up, sphereCastResults[0],
                                            suspensionRestDist, groundLayer);
    if (rayDidHit)
    {
        hit = sphereCastResults[0];
        // The hit distance is the travel of the sphere's centre, which is where the wheel goes.
        const Vector3 velocity = carRigidBody->GetPointVelocity(origin);
        // Compression pushes up, and damping works against the body's speed along up. With a rest
        // length of 0.4, a hit at 0.3, strength 40000, damper 2000 and the mount sinking at 0.5
        // m/s: 0.1 * 40000 + 0.5 * 2000 = 5000 N.
        const float force =
            (suspensionRestDist - hit.distance) * springStrength - Vector3::Dot(up, velocity) * springDamper;
        carRigidBody->AddForceAtPosition(up * force, origin, engine::ForceMode::Force);
        wheel->SetPosition(origin - up * hit.distance);
    }
    else
    {
        const Vector3 rest = origin - up * wheelRestDistance;
        wheel->SetPosition(Vector3::Lerp(wheel->Position(), rest, kAirborneWheelFollow));
    }
}

void DunvelSuspension::OnDestroy()
{
    // The listener captures this object, so it is taken off the manager it was added to, unless
    // that manager has already died.
    if (subscribedToUpgrade && upgradeSource_)
        upgradeSource_->OnCarLevelChanged.Remove(levelListener_);
    subscribedToUpgrade = false;
}

}  // namespace game
