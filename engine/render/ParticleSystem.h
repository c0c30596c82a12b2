// A small CPU particle emitter: its parameters (the ones the game sets), play / stop / clear
// with or without the child systems, and seeded particles that move with their start speed,
// fall with gravity and fade from the start to the end colour over their lifetime.
// Particles live in world space; time is scaled unless `useUnscaledTime`.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class ParticleSystem : public ARenderer
{
public:
    // A value drawn between min and max for each particle (equal ends: a constant).
    struct MinMax
    {
        float min = 1.0f;
        float max = 1.0f;
    };
    // `count` particles at `time` seconds into each cycle.
    struct Burst
    {
        float time = 0.0f;
        int count = 0;
    };

    float duration = 5.0f; // seconds of a cycle
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f, 1.0f}; // seconds
    MinMax startSpeed{1.0f, 1.0f};    // world units per second
    MinMax startSize{0.1f, 0.1f};     // world units
    Color startColor = Color::White();
    Color endColor = Color::White(); // at the end of a particle's life
    float gravity = 0.0f;            // world units per second squared, downwards
    float simulationSpeed = 1.0f;
    int maxParticles = 200;
    bool useUnscaledTime = false;
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<Burst> bursts;
    // Emission direction (degrees, counter-clockwise from +x), spread either side, and the
    // radius of the disc particles start in (world units).
    float shapeAngle = 90.0f;
    float shapeSpread = 25.0f;
    float shapeRadius = 0.0f;
    // Each Play from rest restarts the stream from this seed, so a replay looks the same.
    std::uint64_t seed = 1;
    std::string sprite = "fx/dot";

    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes the live particles (emission goes on if playing).
    void Clear(bool withChildren = true);
    // Emits `count` particles now (counts below 1 emit nothing).
    void Emit(int count);
    // Runs the system for `seconds` of its own clock (before simulationSpeed).
    void Simulate(float seconds);

    // Emitting, or particles still alive after a stop.
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    bool isEmitting() const { return m_emitting; }
    std::size_t particleCount() const { return m_particles.size(); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    void Collect(DrawList& list, const Camera& camera) override;

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    struct Particle
    {
        Vec3 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    std::vector<ParticleSystem*> Children();
    float Draw(const MinMax& range);
    void EmitBurstsBetween(float from, float to);

    Random m_random;
    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_emitAccumulator = 0.0f;
};

} // namespace ostrel
