/*
 * Runs a particle system's cycle clock, its emission and the motion of its particles. OnUpdate
 * passes the frame time to Simulate, which first ages and moves the live particles, then turns the
 * rate and the bursts into calls of Emit, which samples the shape. Play, Stop and Clear change the
 * state Simulate works on, for one system or with its children. playing_ can outlast emitting_: a
 * one-shot cycle stops emitting at its end but counts as playing until its last particle is gone.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
constexpr float kGravity = 9.81f;  // (m/s^2)
}

void Reflect(EnumBuilder<ParticleSystem::SimulationSpace>& e)
{
    e.Name("engine::ParticleSystem.SimulationSpace");
    e.Value("Local", ParticleSystem::SimulationSpace::Local)
        .Value("World", ParticleSystem::SimulationSpace::World);
}

void Reflect(EnumBuilder<ParticleSystem::StopBehavior>& e)
{
    e.Name("engine::ParticleSystem.StopBehavior");
    e.Value("StopEmitting", ParticleSystem::StopBehavior::StopEmitting);
    e.Value("StopEmittingAndClear", ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t)
{
    t.Name("engine::ParticleSystem").Base<Component>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed).Tooltip("(m/s)");
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier).Tooltip("times 9.81 m/s^2 down");
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime).Tooltip("particles per second");
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("material", &ParticleSystem::material);
    t.Field("mesh", &ParticleSystem::mesh);
    // These reflected commands use the default arguments, so they reach the children too, and Stop
    // lets live particles die out.
    t.Method("Play", [](ParticleSystem& p) { p.Play(); });
    t.Method("Stop", [](ParticleSystem& p) { p.Stop(); });
    t.Method("Clear", [](ParticleSystem& p) { p.Clear(); });
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren)
{
    if (!withChildren)
        return {this};
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Family(withChildren))
    {
        // A playing system keeps its clock; only a stopped one starts again at 0, without the
        // fraction owed from its last run.
        if (system->playing_)
            continue;
        system->playing_ = true;
        system->emitting_ = true;
        system->time_ = 0.0f;
        system->emitDebt_ = 0.0f;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    for (ParticleSystem* system : Family(withChildren))
    {
        system->playing_ = false;
        system->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Family(withChildren))
        system->particles_.clear();
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const
{
    const size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> buffer, int count)
{
    // The smallest limit wins: 100 entries, a count of 50 and maxParticles of 30 take 30. Negative
    // values become 0 before the cast, which would otherwise make them huge.
    const size_t n = std::min({buffer.size(), static_cast<size_t>(std::max(0, count)),
                               static_cast<size_t>(std::max(0, maxParticles))});
    particles_.clear();
    for (size_t i = 0; i < n; ++i)
        if (buffer[i].remainingLifetime > 0.0f)
            particles_.push_back(buffer[i]);
}

void ParticleSystem::Emit(int count)
{
    const Transform& transform = GetTransform();
    const bool world = simulationSpace == SimulationSpace::World;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
    {
        Vector3 position;
        Vector3 direction;
        shape.Sample(position, direction);
        Particle p;
        // In world space the transform is applied once, at birth, so moving the emitter later
        // leaves the particle alone.
        p.position = world ? transform.TransformPoint(position) : position;
        p.velocity = (world ? transform.TransformDirection(direction) : direction) * startSpeed;
        p.startSize = startSize;
        p.startColor = startColor;
        p.startLifetime = startLifetime;
        p.remainingLifetime = startLifetime;
        if (p.remainingLifetime > 0.0f)
            particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to)
{
    // The range includes from but not to, so a burst on the border of two steps fires once. A
    // burst at or past the end of the cycle does not fire.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to)
            Emit(burst.count);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0.0f)
        return;

    // Gravity points down in the world; local particles need it turned into the system's frame, or
    // a tilted emitter would pull them sideways.
    Vector3 gravity = Vector3::Down() * (kGravity * gravityModifier);
    if (simulationSpace == SimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    std::erase_if(particles_,
                  [&](Particle& p)
                  {
                      p.remainingLifetime -= dt;
                      if (p.remainingLifetime <= 0.0f)
                          return true;
                      // The new velocity already moves the particle in this step; swapping the two
                      // lines would change its path.
                      p.velocity += gravity * dt;
                      p.position += p.velocity * dt;
                      p.rotation += p.angularVelocity * dt;
                      return false;
                  });

    if (emitting_)
    {
        // The lower bound keeps the loop below finite when duration is 0 or negative.
        const float cycle = std::max(duration, 0.0001f);
        float from = time_;
        float to = time_ + dt;
        // At 10 per second and steps of 0.04 s the debt grows by 0.4: the third step reaches 1.2,
        // emits one and keeps 0.2. Particles refused at maxParticles are not owed later.
        emitDebt_ += rateOverTime * dt;
        const int due = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        // With a cycle of 5 s, a clock at 4.9 and a step of 0.2, bursts from 4.9 up to 5 fire,
        // then those from 0 up to 0.1. A long step may pass several cycles.
        while (to >= cycle)
        {
            EmitBurstsBetween(from, cycle);
            if (!looping)
            {
                emitting_ = false;
                to = cycle;
                break;
            }
            from = 0.0f;
            to -= cycle;
        }
        if (emitting_)
            EmitBurstsBetween(from, to);
        time_ = to;
    }
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;  // a finished one-shot cycle ends when its last particle dies
}

void ParticleSystem::OnEnable()
{
    // Starts only this system; its children follow their own playOnAwake.
    if (playOnAwake && !playing_)
        Play(false);
}

void ParticleSystem::OnUpdate()
{
    Simulate(engine::Time::DeltaTime());
}

}  // namespace engine
