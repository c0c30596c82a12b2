#include "engine/render/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

class ParticleSystemTest : public ::testing::Test
{
protected:
    Engine engine;

    ParticleSystem* Make(Object* parent = nullptr)
    {
        auto* system = engine.CreateObject("Fx", parent)->AddComponent<ParticleSystem>();
        system->Stop(false, true);
        system->rateOverTime = 10.0f;
        system->startLifetime = {1.0f, 1.0f};
        return system;
    }
};

TEST_F(ParticleSystemTest, PlayEmitsStopLetsParticlesDieAndClearRemovesThem)
{
    ParticleSystem* system = Make();
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    system->Simulate(0.25f);
    system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 5u);
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()); // live particles keep it playing
    system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 5u);
    for (int i = 0; i < 4; ++i)
        system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());

    system->Play();
    system->Simulate(0.25f);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireEachCycleAndAOneShotSystemEnds)
{
    ParticleSystem* system = Make();
    system->rateOverTime = 0.0f;
    system->bursts = {{0.0f, 3}, {0.5f, 2}};
    system->duration = 1.0f;
    system->startLifetime = {10.0f, 10.0f};
    system->Play();
    EXPECT_EQ(system->particleCount(), 3u);
    for (int i = 0; i < 4; ++i)
        system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 8u); // the second cycle's burst at 0 came in
    system->looping = false;
    for (int i = 0; i < 4; ++i)
        system->Simulate(0.25f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndTheCapHolds)
{
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    for (ParticleSystem* system : {a, b})
    {
        system->startSpeed = {0.5f, 3.0f};
        system->seed = 42;
        system->maxParticles = 4;
        system->Play();
        system->Simulate(0.2f);
        system->Emit(10);
    }
    EXPECT_EQ(a->particleCount(), 4u);
    DrawList drawnA;
    DrawList drawnB;
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    a->Collect(drawnA, *camera);
    b->Collect(drawnB, *camera);
    ASSERT_EQ(drawnA.size(), 4u);
    for (std::size_t i = 0; i < drawnA.size(); ++i)
        EXPECT_EQ(drawnA.commands()[i].quad.rect, drawnB.commands()[i].quad.rect);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessAskedNotTo)
{
    ParticleSystem* parent = Make();
    ParticleSystem* child = Make(&parent->GetObject());
    parent->Play(false);
    EXPECT_FALSE(child->isEmitting());
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    parent->Stop(true, true);
    EXPECT_FALSE(child->isPlaying());
}

} // namespace
} // namespace ostrel
