#include "framework/AutoMoveObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(AutoMoveObject, LoopsFromTheFirstPositionAndPausesWhileOff)
{
    Engine engine(EngineSettings{true, 0.1});
    Object* arrow = engine.CreateObject("Arrow");
    Object* mover = engine.CreateObject("Mover");
    {
        Engine::BuildScope build(engine);
        auto* move = mover->AddComponent<AutoMoveObject>();
        move->m_target = Ref<Object>(arrow);
        move->m_duration = 0.4f;
        move->m_localPoses = {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    }
    EXPECT_EQ(arrow->transform().localPosition.x, 0.0f);
    engine.RunFrames(3);
    EXPECT_NEAR(arrow->transform().localPosition.x, 3.0f, 1e-4f);
    // Completed, it starts over from the first position.
    engine.RunFrames(3);
    EXPECT_NEAR(arrow->transform().localPosition.x, 2.0f, 1e-3f);

    mover->SetActive(false);
    engine.RunFrames(3);
    EXPECT_NEAR(arrow->transform().localPosition.x, 2.0f, 1e-3f);
    mover->SetActive(true);
    EXPECT_EQ(arrow->transform().localPosition.x, 0.0f);
    engine.RunFrames(1);
    EXPECT_NEAR(arrow->transform().localPosition.x, 1.0f, 1e-4f);
}

} // namespace
} // namespace ostrel
