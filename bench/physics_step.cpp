// One physics step of a scene like the game's: a car body held up by four wheel sphere casts, 20 dynamic
// obstacles, a 200,000-triangle terrain mesh and 10 trigger zones; the engine's world beside a plain
// Bullet world stepping the same bodies, so that the wrapper's cost reads as a ratio. Repetitions come from
// --benchmark_repetitions.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/GridMesh.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace
{

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCellsX = 250;
constexpr int kCellsZ = 400;  // 2 x 250 x 400 = 200,000 triangles
// 150 steps of 0.02 s let the dropped bodies settle for 3 simulated seconds before anything is
// timed; the 1500 measured steps then cover 30 s.
constexpr int kWarmUp = 150;
constexpr int kMeasured = 1500;

// The scene, shared by both worlds.
constexpr float kCarMass = 1000.0f;
const Vector3 kCarSize(2.0f, 1.0f, 4.0f);
const Vector3 kCarStart(125.0f, 1.6f, 150.0f);
constexpr float kWheelRadius = 0.35f;
constexpr float kRestDistance = 0.8f;
// At rest each wheel carries 1000 x 9.81 / 4 = 2452.5 N, so its spring is compressed by 2452.5 /
// 40000 = 0.061 m and the cast hits at about 0.74 m of the 0.8 m rest distance.
constexpr float kSpring = 40000.0f;  // N/m
constexpr float kDamper = 3000.0f;   // N s/m
// Drag balances this force at 6000 / (1000 x 0.3) = 20 m/s, the top speed given below.
constexpr float kDrive = 6000.0f;    // N
constexpr float kCarDrag = 0.3f;     // 1/s
constexpr float kGrip = 4.0f;        // sideways slip removed per second (1/s), the tyres' side friction
constexpr float kCircle = 57.0f;     // radius the car steers round (m); its top speed is 20 m/s
const Vector3 kMounts[4] = {
    {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, -1.4f}, {-0.9f, -0.3f, -1.4f}};
constexpr int kCarLayer = 8;
constexpr int kZoneLayer = 9;  // left out of the wheel casts, as the game's ground mask leaves out its zones
// Every layer bit is set except 8 and 9, so the casts still hit the terrain and the obstacles.
constexpr int kGroundMask = ~((1 << kCarLayer) | (1 << kZoneLayer));

float Height(float x, float z)
{
    return 0.4f * std::sin(x * 0.11f) * std::cos(z * 0.07f);
}

// The car turns right round (kCarStart.x + kCircle, kCarStart.z); obstacles rest inside its circle, zones on
// it.
Vector3 OnCircle(float radius, float angle, float y)
{
    // Angle 0 at radius kCircle gives x = 125 + 57 - 57 = 125 and z = 150, the car's start.
    // Growing angles first move towards +z, the way the car faces.
    return Vector3(kCarStart.x + kCircle - radius * std::cos(angle), y,
                   kCarStart.z + radius * std::sin(angle));
}

Vector3 ObstaclePosition(int i)
{
    // The radius cycles through 45, 43 and 41 m, and 20 steps of 0.314 rad make about one full
    // turn. The height is left at 0 for the caller to replace with the terrain's.
    return OnCircle(45.0f - 2.0f * static_cast<float>(i % 3), static_cast<float>(i) * 0.314f, 0.0f);
}

Vector3 ZonePosition(int i)
{
    // Ten steps of 0.628 rad go once round. The 0.3 rad offset puts the first zone about 57 x 0.3
    // = 17 m along the arc, so the car does not start inside one.
    return OnCircle(kCircle, static_cast<float>(i) * 0.628f + 0.3f, 0.5f);
}

MeshPtr Terrain()
{
    return benchsupport::GridMesh("terrain", kCellsX, kCellsZ, Height);
}

// Takes a copy because nth_element reorders it, while the caller still needs its samples in step
// order. There must be at least one sample; an even count gives the upper of the two middle
// values, index 750 of 1500.
double Median(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

// ---- The engine's world ----

class TriggerCounter : public Component
{
public:
    int count = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++count; }
};

// Builds the scene from engine objects, which live in the global runtime and not in this class.
// The pointers kept here do not own anything, and a second instance would shut down the runtime
// under the first, so one may exist at a time. Layout, sizes and masses must stay equal to those
// in PlainScene, or the ratio compares different work.
class EngineScene
{
public:
    EngineScene()
    {
        Runtime::Shutdown();
        GameObject* ground = GameObject::Create("terrain");
        ground->AddComponent<MeshCollider>()->SetSharedMesh(Terrain());
        car_ = GameObject::Create("car");
        car_->SetLayer(kCarLayer);
        car_->GetTransform().SetPosition(kCarStart);
        car_->AddComponent<BoxCollider>()->SetSize(kCarSize);
        body_ = car_->AddComponent<RigidBody>();
        body_->SetMass(kCarMass);
        body_->SetDrag(kCarDrag);
        counter_ = car_->AddComponent<TriggerCounter>();
        for (int i = 0; i < 20; ++i)
        {
            GameObject* obstacle = GameObject::Create("obstacle");
            Vector3 p = ObstaclePosition(i);
            // The shapes reach 0.4 m below their centre, so each obstacle starts about 0.2 m above
            // the ground and drops onto it during the warm-up.
            p.y = Height(p.x, p.z) + 0.6f;
            obstacle->GetTransform().SetPosition(p);
            if (i % 2)
                obstacle->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 0.8f, 0.8f));
            else
                obstacle->AddComponent<SphereCollider>()->SetRadius(0.4f);
            obstacle->AddComponent<RigidBody>()->SetMass(50.0f);
        }
        for (int i = 0; i < 10; ++i)
        {
            GameObject* zone = GameObject::Create("zone");
            zone->SetLayer(kZoneLayer);
            zone->GetTransform().SetPosition(ZonePosition(i));
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize(Vector3(6.0f, 3.0f, 6.0f));
            // As a trigger the zone reports the car without pushing it, so the car can drive
            // through.
            box->SetIsTrigger(true);
        }
    }
    ~EngineScene() { Runtime::Shutdown(); }

    // The car's physics-step work: four wheel casts, suspension, drive and steering forces.
    void Drive()
    {
        const Transform& t = car_->GetTransform();
        const Vector3 up = t.Up();
        for (const Vector3& mount : kMounts)
        {
            const Vector3 origin = t.TransformPoint(mount);
            RaycastHit hit;
            // No ground within reach means the wheel hangs in the air and adds no force.
            if (!Physics::SphereCast(origin, kWheelRadius, -up, hit, kRestDistance, kGroundMask))
                continue;
            // Spring minus damper: a hit at 0.7 m gives 0.1 x 40000 = 4000 N, and a mount rising
            // at 0.5 m/s takes off 1500 N, leaving 2500 N. The result is not clamped, so a fast
            // rise can turn it negative.
            const float force = (kRestDistance - hit.distance) * kSpring -
                                Vector3::Dot(up, body_->GetPointVelocity(origin)) * kDamper;
            // Applied at the mount and not at the centre, so unequal wheel loads also pitch and
            // roll the body.
            body_->AddForceAtPosition(up * force, origin);
        }
        const Vector3 right = t.Right();
        // Sideways slip is answered in proportion to speed: 1 m/s to the right gives 4000 N to the
        // left, or 4 m/s2 on 1000 kg.
        body_->AddForce(t.Forward() * kDrive -
                        right * (Vector3::Dot(right, body_->Velocity()) * kGrip * kCarMass));
        // A car at speed v on a circle of radius r turns at v / r, so 20 m/s asks for 20 / 57 =
        // 0.35 rad/s. The torque below pulls the actual yaw rate towards this; as an acceleration
        // it does not depend on the car's inertia.
        const float yawRate = body_->Velocity().Magnitude() / kCircle;
        body_->AddTorque(Vector3::Up() * (yawRate - body_->AngularVelocity().y) * 5.0f,
                         ForceMode::Acceleration);
    }

    // Steps the physics world directly and not through Runtime::Frame, which keeps the frame loop
    // out of the timing. Drive() must come first so that its forces act in this step.
    void Simulate() { PhysicsWorld::Instance().Simulate(kStep); }

    int Triggers() const { return counter_->count; }

private:
    GameObject* car_ = nullptr;
    RigidBody* body_ = nullptr;
    TriggerCounter* counter_ = nullptr;
};

// ---- Plain Bullet, the same bodies ----

btVector3 Bt(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}

// Builds the same scene straight on Bullet and owns all of it. Bullet keeps raw pointers to the
// shapes, bodies and mesh data handed to it, so the members must outlive their use by the world.
class PlainScene
{
public:
    PlainScene() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_)
    {
        // Bullet's own default is -10, so the value has to be set.
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed for active objects alone, which spares the sleeping
        // terrain and any obstacle at rest.
        world_.setForceUpdateAllAabbs(false);
        // Kept as a member because the vertex array below points into its buffers and does not
        // copy them.
        mesh_ = Terrain();
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh_->triangles.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->triangles.data());
        // Three 32-bit indices, 12 bytes, lead from one triangle to the next; this must agree with
        // PHY_INTEGER below.
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(mesh_->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        array_.addIndexedMesh(part, PHY_INTEGER);
        terrainShape_ = std::make_unique<btBvhTriangleMeshShape>(&array_, true, true);
        terrain_.setCollisionShape(terrainShape_.get());
        terrain_.setActivationState(ISLAND_SLEEPING);  // as Bullet does for static bodies
        // Static objects are filtered against each other, so no pairs arise between the terrain
        // and the zones.
        world_.addCollisionObject(&terrain_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

        // Bullet boxes take half extents: a 2 x 1 x 4 car becomes 1 x 0.5 x 2. The obstacle and
        // zone boxes below are halved likewise.
        carShape_ = std::make_unique<btBoxShape>(Bt(kCarSize * 0.5f));
        car_ = AddBody(carShape_.get(), kCarMass, Bt(kCarStart));
        boxShape_ = std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f));
        sphereShape_ = std::make_unique<btSphereShape>(0.4f);
        for (int i = 0; i < 20; ++i)
        {
            Vector3 p = ObstaclePosition(i);
            p.y = Height(p.x, p.z) + 0.6f;
            AddBody(i % 2 ? static_cast<btCollisionShape*>(boxShape_.get()) : sphereShape_.get(), 50.0f,
                    Bt(p));
        }
        zoneShape_ = std::make_unique<btBoxShape>(btVector3(3.0f, 1.5f, 3.0f));
        for (int i = 0; i < 10; ++i)
        {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(zoneShape_.get());
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(ZonePosition(i))));
            // The missing contact response lets the car pass through, and it is also the flag by
            // which WheelCast leaves zones out.
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            zones_.push_back(std::move(zone));
        }
    }
    // zones_ and bodies_ are declared after world_ and so are destroyed before it. Taking
    // everything out here keeps the world from reaching freed objects in its own destructor.
    ~PlainScene()
    {
        for (auto& zone : zones_)
            world_.removeCollisionObject(zone.get());
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&terrain_);
    }

    // The car's physics-step work: four wheel casts, suspension, drive and steering forces.
    void Drive()
    {
        const btTransform& t = car_->getWorldTransform();
        // The columns of the basis are the car's axes in world space: 0 is right, 1 is up and 2 is
        // forward.
        const btVector3 up = t.getBasis().getColumn(1);
        for (const Vector3& mount : kMounts)
        {
            const btVector3 origin = t * Bt(mount);
            const btVector3 end = origin - up * kRestDistance;
            WheelCast cast(car_, origin, end);
            btSphereShape wheel(kWheelRadius);
            // Start and end share one rotation, so the sphere is moved in a straight line along
            // the car's down axis.
            world_.convexSweepTest(&wheel, btTransform(t.getRotation(), origin),
                                   btTransform(t.getRotation(), end), cast);
            if (!cast.hasHit())
                continue;
            // The sweep reports a fraction of its path, so a hit at 0.9 means 0.9 x 0.8 = 0.72 m.
            const btScalar distance = cast.m_closestHitFraction * kRestDistance;
            // Bullet takes the point as an offset from the centre of mass in world axes, where the
            // engine's calls take the world point itself.
            const btVector3 offset = origin - car_->getCenterOfMassPosition();
            const btScalar force = (kRestDistance - distance) * kSpring -
                                   up.dot(car_->getVelocityInLocalPoint(offset)) * kDamper;
            car_->applyForce(up * force, offset);
        }
        const btVector3 right = t.getBasis().getColumn(0);
        car_->applyCentralForce(t.getBasis().getColumn(2) * kDrive -
                                right * (right.dot(car_->getLinearVelocity()) * kGrip * kCarMass));
        const btScalar yawRate = car_->getLinearVelocity().length() / kCircle;
        // The engine side's yaw acceleration, applied by hand as a change of velocity: 5 x 0.02 =
        // 0.1, so each step closes a tenth of the gap to the wanted yaw rate.
        car_->setAngularVelocity(car_->getAngularVelocity() + btVector3(0, 1, 0) *
                                                                  (yawRate - car_->getAngularVelocity().y()) *
                                                                  5.0f * kStep);
        // The body is created without damping, so drag is applied here: each step divides the
        // speed by 1 + 0.3 x 0.02 = 1.006.
        car_->setLinearVelocity(car_->getLinearVelocity() / (1 + kCarDrag * kStep));
        // Applying a force does not wake a Bullet body, and a sleeping car would ignore the drive.
        car_->activate(true);
    }

    void Simulate()
    {
        // Zero substeps selects Bullet's variable step: exactly one step of kStep per call, with
        // no time carried over and no interpolation.
        world_.stepSimulation(kStep, 0, kStep);
        // What a game needs from the step besides poses: which zones are entered.
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
        {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            // Bullet also keeps contact points of shapes that are merely close; a distance of 0 or
            // less means that they touch or overlap.
            for (int k = 0; k < m->getNumContacts(); ++k)
                touching_ += m->getContactPoint(k).getDistance() <= 0 ? 1 : 0;
        }
    }

    long Touching() const { return touching_; }

private:
    struct WheelCast : btCollisionWorld::ClosestConvexResultCallback
    {
        WheelCast(const btCollisionObject* car, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), car(car)
        {
        }
        // Replaces the base class's group and mask test, so these two conditions alone decide what
        // a wheel can hit: anything solid except the car, the counterpart of kGroundMask.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != car && object->hasContactResponse();
        }
        const btCollisionObject* car;
    };

    // The body stays owned by bodies_. The returned pointer remains valid as that vector grows,
    // because the vector moves the unique_ptrs and not the bodies. The mass must be above 0 for
    // the body to be dynamic.
    btRigidBody* AddBody(btCollisionShape* shape, btScalar mass, const btVector3& position)
    {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        // Well below Bullet's defaults of 0.8 and 1.0, so bodies must be nearly still before they
        // may sleep.
        bodies_.back()->setSleepingThresholds(0.1f, 0.1f);
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    // The order of these members matters: the world is built from the four before it and is
    // destroyed ahead of them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    MeshPtr mesh_;
    btTriangleIndexVertexArray array_;
    std::unique_ptr<btBvhTriangleMeshShape> terrainShape_;
    btCollisionObject terrain_;
    std::unique_ptr<btBoxShape> carShape_, boxShape_, zoneShape_;
    std::unique_ptr<btSphereShape> sphereShape_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> zones_;
    btRigidBody* car_ = nullptr;
    long touching_ = 0;
};

// Both worlds live side by side and step in turns (the first to go alternates), so a change in the
// machine's load falls on both sides alike.
struct Side
{
    // Entry k of both vectors comes from the same step, which lets the benchmark add them up per
    // step.
    std::vector<double> drive, step;  // per step (us)
    template <class Scene>
    void Run(Scene& scene)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        scene.Drive();
        // One reading ends the drive time and starts the step time, so nothing falls between the
        // two. Storing the samples comes after the last reading and is not counted.
        const auto driven = Clock::now();
        scene.Simulate();
        const auto done = Clock::now();
        drive.push_back(std::chrono::duration<double, std::micro>(driven - start).count());
        step.push_back(std::chrono::duration<double, std::micro>(done - driven).count());
    }
};

// The headline is the simulation step alone, the same algorithm on both sides. The wheel casts are not
// the same algorithm: ours sweeps every wheel exactly against each triangle with its index and
// barycentric coordinate, the plain side uses Bullet's convex sweep, so their ratio is shown apart.
void BM_StepSideBySide(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Building the scenes, the 200,000-triangle tree included, and the warm-up stay out of the
        // benchmark's time.
        state.PauseTiming();
        EngineScene engineScene;
        PlainScene plainScene;
        for (int i = 0; i < kWarmUp; ++i)
        {
            engineScene.Drive();
            engineScene.Simulate();
            plainScene.Drive();
            plainScene.Simulate();
        }
        Side ours, plain;
        for (Side* side : {&ours, &plain})
        {
            // Reserved up front so that no sample vector reallocates, and disturbs the caches,
            // between timed steps.
            side->drive.reserve(kMeasured);
            side->step.reserve(kMeasured);
        }
        state.ResumeTiming();
        for (int i = 0; i < kMeasured; ++i)
        {
            if (i % 2 == 0)
            {
                ours.Run(engineScene);
                plain.Run(plainScene);
            }
            else
            {
                plain.Run(plainScene);
                ours.Run(engineScene);
            }
        }
        state.PauseTiming();
        // Medians keep a few steps interrupted by the system from shifting the result.
        const double oursStep = Median(ours.step), plainStep = Median(plain.step);
        const double oursCasts = Median(ours.drive), plainCasts = Median(plain.drive);
        state.counters["step_ratio"] = plainStep > 0 ? oursStep / plainStep : 0.0;  // the headline
        state.counters["step_us"] = oursStep;
        state.counters["plain_step_us"] = plainStep;
        // Cast and step times are added per step before sorting, since percentiles of the two
        // parts could not simply be summed. For 1500 samples the 95th percentile is index 1425.
        std::vector<double> whole(ours.step);
        for (size_t k = 0; k < whole.size(); ++k)
            whole[k] += ours.drive[k];
        std::sort(whole.begin(), whole.end());
        state.counters["p95_us"] = whole[whole.size() * 95 / 100];  // our whole step with the casts
        state.counters["casts_us"] = oursCasts;
        state.counters["plain_sweep_us"] = plainCasts;
        state.counters["casts_vs_sweep_other_algorithm"] = plainCasts > 0 ? oursCasts / plainCasts : 0.0;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMeasured);
}

// One iteration already holds 1500 timed steps per world, and its counters come from those
// samples; more iterations would rebuild both scenes and overwrite the counters.
BENCHMARK(BM_StepSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
