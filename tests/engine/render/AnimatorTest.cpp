#include "engine/render/Animator.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

class AnimatorTest : public ::testing::Test
{
protected:
    Engine engine;
    NullAnimator* animator = engine.CreateObject("Hero")->AddComponent<NullAnimator>();

    void SetUp() override
    {
        animator->AddTrigger("attack");
        animator->AddTrigger("Victory");
        animator->AddBool("Move", true);
        animator->AddFloat("Blend", 0.25f);
    }
};

TEST_F(AnimatorTest, StoresTriggersBoolsAndFloatsAndResetsToTheInitialValues)
{
    animator->SetTrigger("attack");
    animator->SetBool("Move", false);
    animator->SetFloat("Blend", 0.75f);
    animator->SetSpeed(2.0f);
    EXPECT_TRUE(animator->GetTrigger("attack"));
    EXPECT_FALSE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("Blend"), 0.75f);
    EXPECT_EQ(animator->speed(), 2.0f);
    EXPECT_TRUE(animator->ConsumeTrigger("attack"));
    EXPECT_FALSE(animator->ConsumeTrigger("attack"));

    animator->SetTrigger("Victory");
    animator->Rebind();
    EXPECT_FALSE(animator->GetTrigger("Victory"));
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator->speed(), 2.0f); // speed is not a parameter
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersChangeNothingAndWarn)
{
    LogCapture log;
    animator->SetBool("attack", true);
    animator->SetFloat("Move", 3.0f);
    animator->SetTrigger("cancel");
    EXPECT_FALSE(animator->GetTrigger("attack"));
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_FALSE(animator->HasParameter("cancel"));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"'cancel'"}));
    animator->SetSpeed(-1.0f);
    EXPECT_EQ(animator->speed(), 0.0f);
}

TEST_F(AnimatorTest, TheNullTwinRecordsEveryCallInOrder)
{
    animator->SetTrigger("attack");
    animator->SetBool("Move", false);
    animator->SetFloat("Blend", 0.5f);
    animator->SetSpeed(0.0f);
    animator->ResetTrigger("attack");
    animator->Rebind();
    const auto& calls = animator->calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].method, "SetTrigger");
    EXPECT_EQ(calls[0].name, "attack");
    EXPECT_EQ(calls[1].value, 0.0f);
    EXPECT_EQ(calls[2].value, 0.5f);
    EXPECT_EQ(calls[3].method, "SetSpeed");
    EXPECT_EQ(calls[4].method, "ResetTrigger");
    EXPECT_EQ(calls[5].method, "Rebind");
}

TEST_F(AnimatorTest, TheAttackTriggerLungesTowardsTheFacingAndComesBack)
{
    animator->proceduralPose = true;
    animator->facing = -1.0f;
    animator->SetTrigger("attack");
    animator->AdvancePose(0.15f); // the middle of the lunge
    EXPECT_LT(animator->poseOffset().x, -0.3f);
    EXPECT_FALSE(animator->GetTrigger("attack"));
    animator->AdvancePose(0.3f);
    EXPECT_EQ(animator->poseOffset().x, 0.0f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsKeepMovingWhenTimeStops)
{
    animator->proceduralPose = true;
    auto* scaled = engine.CreateObject("Scaled")->AddComponent<Animator>();
    scaled->AddTrigger("Victory");
    scaled->proceduralPose = true;
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    engine.time().timeScale = 0.0f;
    animator->SetTrigger("Victory");
    scaled->SetTrigger("Victory");
    engine.RunFrames(10);
    EXPECT_GT(animator->poseOffset().y, 0.1f);
    EXPECT_EQ(scaled->poseOffset().y, 0.0f);
}

} // namespace
} // namespace ostrel
