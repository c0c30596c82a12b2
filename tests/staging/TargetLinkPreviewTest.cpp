// The debug target line: side colours, the scrolling texture, the points lifted by side, and the
// collapse onto the fighter when its target is gone.
#include "staging/TargetLinkPreview.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

// Places the fighter and its target at different x and y, so that swapped or collapsed line ends
// show up in the point checks.
class TargetLinkTest : public ::testing::Test
{
protected:
    TargetLinkTest()
    {
        link = TargetLinkPreview::Create(engine, nullptr);
        line = link->m_lineRenderer.Get();
        fighter = engine.CreateObject("fighter");
        fighter->transform().localPosition = {-1.0f, 0.5f, 0.0f};
        target = engine.CreateObject("target");
        target->transform().localPosition = {2.0f, -0.5f, 0.0f};
    }

    Engine engine;
    LineRenderer* line = nullptr;
    TargetLinkPreview* link = nullptr;
    Object* fighter = nullptr;
    Object* target = nullptr;
};

TEST_F(TargetLinkTest, EachSideHasItsColourAndHeightAndTheTextureScrolls)
{
    struct Case
    {
        bool playerSide;
        float lift;
    };
    for (const Case c : {Case{true, 0.05f}, Case{false, -0.05f}})
    {
        SCOPED_TRACE(c.playerSide);
        // Both cases share one link, and the scroll of the first would carry over into the second.
        // From zero, one frame gives -4 * dt, about -0.067 for a frame of 1/60 second.
        link->m_offset = 0.0f;
        link->Init(fighter, target, c.playerSide);
        EXPECT_EQ(line->material().GetColor("_Color"), link->m_colors[c.playerSide ? 0 : 1]);
        engine.RunFrames(1);
        const float dt = engine.time().deltaTime;
        EXPECT_FLOAT_EQ(line->material().GetVector("_MainTex")->x, -4.0f * dt);
        ASSERT_EQ(line->positionCount(), 2u);
        EXPECT_FLOAT_EQ(line->positions[0].x, -1.0f);
        // The fighter's end is expected at 0.55 for the player side and 0.45 for the other, so two
        // opposed lines don't overlap.
        EXPECT_FLOAT_EQ(line->positions[0].y, 0.5f + c.lift);
        EXPECT_FLOAT_EQ(line->positions[1].x, 2.0f);
        EXPECT_FLOAT_EQ(line->positions[1].y, -0.5f + c.lift);
    }
}

TEST_F(TargetLinkTest, ALineWhoseTargetIsGoneCollapsesOntoTheFighter)
{
    link->Init(fighter, target, true);
    engine.RunFrames(1);
    // The link still refers to the target here; the next frame has to notice that it is gone.
    engine.Destroy(target);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(line->positions[1].x, -1.0f);
    // Height 0.5 plus the player side's lift of 0.05; the collapsed end keeps the lift.
    EXPECT_FLOAT_EQ(line->positions[1].y, 0.55f);
    EXPECT_EQ(line->positions[0].y, line->positions[1].y);

    link->Init(fighter, nullptr, false);
    engine.RunFrames(1);
    // The other side's lift applies: 0.5 - 0.05.
    EXPECT_FLOAT_EQ(line->positions[1].y, 0.45f) << "no target at all";
}

} // namespace
} // namespace ostrel::testing
