#include "framework/AudioPool.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel
{
namespace
{

TEST(AudioPool, TakesFreeSourcesInOrderAndGrowsOnlyWhenAllowed)
{
    Engine engine;
    AudioSystem audio(engine, std::make_unique<NullAudioBackend>());
    Object* parent = engine.CreateObject("Service");
    AudioPool pool;
    pool.FillAudioSourcePool(0, *parent);
    EXPECT_EQ(pool.size(), 0u);
    pool.FillAudioSourcePool(2, *parent);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(parent->childCount(), 2u);

    AudioSource* first = pool.GetAvailableAudioSource(false, *parent);
    AudioSource* second = pool.GetAvailableAudioSource(false, *parent);
    EXPECT_EQ(first, pool.At(0));
    EXPECT_EQ(second, pool.At(1));
    EXPECT_TRUE(second->GetObject().activeSelf());
    EXPECT_EQ(pool.GetAvailableAudioSource(false, *parent), nullptr);

    EXPECT_TRUE(pool.FreeSound(*first));
    EXPECT_FALSE(first->GetObject().activeSelf());
    EXPECT_EQ(pool.GetAvailableAudioSource(false, *parent), first);

    AudioSource* grown = pool.GetAvailableAudioSource(true, *parent);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetObject().name(), "AudioSourcePool_2");
    EXPECT_TRUE(grown->GetObject().activeSelf());

    // A source destroyed by someone else is skipped, and a stranger is not the pool's to free.
    engine.Destroy(&pool.At(0)->GetObject());
    EXPECT_TRUE(pool.FreeSound(*second));
    EXPECT_EQ(pool.GetAvailableAudioSource(false, *parent), second);
    auto* stranger = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(pool.FreeSound(*stranger));
    EXPECT_TRUE(stranger->GetObject().activeSelf());
}

} // namespace
} // namespace ostrel
