// ParticleSystem: emits, moves and ages particles from a shape; game code may read and rewrite them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleShape.h"
#include "engine/math/Color.h"

namespace engine
{

class Material;
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

// Simulated in its update with the scaled frame time, so particles written by code after the updates
// (routines) are drawn exactly as written. Random draws come from the global generator in a fixed order,
// so a seeded run repeats itself. A stopped system still moves and ages the particles it has left.
class ParticleSystem : public Component
{
public:
    enum class SimulationSpace
    {
        Local,  // particles move with the system's transform
        World,  // particles stay where they were emitted
    };
    enum class StopBehavior
    {
        StopEmitting,          // live particles go on until they die
        StopEmittingAndClear,  // live particles vanish at once
    };

    // Main settings.
    float duration = 5.0f;  // one emission cycle (s)
    bool looping = true;
    bool playOnAwake = true;     // starts playing when its object becomes active
    float startLifetime = 5.0f;  // (s)
    float startSpeed = 5.0f;     // along the shape's direction (m/s)
    float startSize = 1.0f;      // (m)
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards in the world
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int32_t maxParticles = 1000;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // Drawing.
    std::shared_ptr<Material> material;  // none: unlit, alpha-blended, coloured by the particles
    MeshPtr mesh;  // drawn per particle with its 3-D rotation; none: camera-facing quads

    // Idempotent while playing (also while a finished one-shot cycle still has particles); on a stopped
    // system it starts a new cycle, keeping the live particles.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);  // removes every live particle; playing goes on
    // From Play until Stop, or until a non-looping cycle ended and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float PlaybackTime() const { return time_; }  // seconds into the current cycle

    // Copies up to buffer.size() live particles into the buffer; returns how many were copied.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles with the first `count` of the buffer (at most maxParticles); those
    // with a remaining lifetime of 0 or less are dropped.
    void SetParticles(std::span<const Particle> buffer, int count);
    void SetParticles(std::span<const Particle> buffer)
    {
        SetParticles(buffer, static_cast<int>(buffer.size()));
    }
    // Emits `count` particles now, whether playing or not (a one-off burst from code).
    void Emit(int count);

    // Advances the system by dt seconds: ages and moves the particles, then emits (the update calls it).
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return particles_; }

    static void Reflect(TypeBuilder<ParticleSystem>& t);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitBurstsBetween(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
};

void Reflect(EnumBuilder<ParticleSystem::SimulationSpace>& e);
void Reflect(EnumBuilder<ParticleSystem::StopBehavior>& e);

}  // namespace engine
