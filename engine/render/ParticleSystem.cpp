#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

// A stall must not make a system emit thousands of particles in one call.
constexpr float kMaximumStep = 0.25f;

} // namespace

std::vector<ParticleSystem*> ParticleSystem::Children()
{
    std::vector<ParticleSystem*> children = GetObject().GetComponentsInChildren<ParticleSystem>(true);
    std::erase(children, this);
    return children;
}

void ParticleSystem::Play(bool withChildren)
{
    if (!isPlaying())
    {
        m_random.Seed(seed);
        m_time = 0.0f;
        m_emitAccumulator = 0.0f;
        EmitBurstsBetween(-1.0f, 0.0f);
    }
    m_emitting = true;
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    m_emitting = false;
    if (clear)
        m_particles.clear();
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren)
{
    m_particles.clear();
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Clear(false);
}

float ParticleSystem::Draw(const MinMax& range)
{
    return range.min == range.max ? range.min : m_random.Range(range.min, range.max);
}

void ParticleSystem::Emit(int count)
{
    const Vec3 origin = GetTransform().GetPosition();
    const float degrees = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i)
    {
        Particle particle;
        const float angle = (shapeAngle + m_random.Range(-shapeSpread, shapeSpread)) * degrees;
        const float radius = shapeRadius > 0.0f ? m_random.Range(0.0f, shapeRadius) : 0.0f;
        const float around = m_random.Range(0.0f, 360.0f) * degrees;
        particle.position = origin + Vec3{radius * std::cos(around), radius * std::sin(around), 0.0f};
        const float speed = Draw(startSpeed);
        particle.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        particle.lifetime = std::max(Draw(startLifetime), 0.001f);
        particle.size = Draw(startSize);
        m_particles.push_back(particle);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to)
{
    for (const Burst& burst : bursts)
        if (burst.time > from && burst.time <= to)
            Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds)
{
    float step = std::clamp(seconds * simulationSpeed, 0.0f, kMaximumStep);
    if (!(step > 0.0f))
        return;
    for (Particle& particle : m_particles)
    {
        particle.age += step;
        particle.velocity.y -= gravity * step;
        particle.position += Vec3{particle.velocity.x * step, particle.velocity.y * step, 0.0f};
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!m_emitting)
        return;

    const float cycle = std::max(duration, 0.001f);
    float from = m_time;
    m_time += step;
    while (m_time >= cycle)
    {
        EmitBurstsBetween(from, cycle);
        if (!looping)
        {
            m_time = cycle;
            m_emitting = false;
            return;
        }
        m_time -= cycle;
        from = -1.0f;
    }
    EmitBurstsBetween(from, m_time);
    m_emitAccumulator += std::max(rateOverTime, 0.0f) * step;
    const int count = static_cast<int>(m_emitAccumulator);
    m_emitAccumulator -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::OnActivated()
{
    ARenderer::OnActivated();
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::OnFrame()
{
    const Time& clock = GetEngine().time();
    Simulate(useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void ParticleSystem::Collect(DrawList& list, const Camera& camera)
{
    const float ppu = camera.PixelsPerUnit();
    const float opacity = Opacity();
    const DrawSortKey key = SortKey(camera);
    for (const Particle& particle : m_particles)
    {
        const float t = particle.age / particle.lifetime;
        const Vec2 centre = camera.WorldToScreen(particle.position);
        const float size = particle.size * ppu;
        QuadCommand quad;
        quad.sprite = sprite;
        quad.rect = {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        quad.color = Color::Lerp(startColor, endColor, t);
        quad.color.a *= opacity;
        list.AddQuad(key, std::move(quad));
    }
}

} // namespace ostrel
