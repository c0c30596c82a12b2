#include "framework/RectTransformPositionsLerp.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

// The options bar: hidden at index 0, shown at index 1, 10 frames a second.
class RectTransformPositionsLerpTest : public ::testing::Test
{
protected:
    RectTransformPositionsLerpTest() : engine(EngineSettings{true, 0.1})
    {
        Object* bar = engine.CreateObject("TopBar");
        rect = bar->AddComponent<RectTransform>();
        lerp = bar->AddComponent<RectTransformPositionsLerp>();
        lerp->m_rect = Ref<RectTransform>(rect);
        lerp->m_poses = {{0.0f, 100.0f}, {0.0f, 0.0f}};
        lerp->SetPos(0, true);
        engine.Step();
    }

    LogCapture log;
    Engine engine;
    RectTransform* rect = nullptr;
    RectTransformPositionsLerp* lerp = nullptr;
};

TEST_F(RectTransformPositionsLerpTest, SlidesByTheDampedShareOfTheDistanceAndSnaps)
{
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0.0f, 100.0f}));
    lerp->SetPos(1, false);
    // Each frame covers min(3 x 0.1, 1) = 30 % of what is left.
    EXPECT_NEAR(rect->anchoredPosition.y, 70.0f, 1e-3f);
    engine.Step();
    EXPECT_NEAR(rect->anchoredPosition.y, 49.0f, 1e-3f);
    EXPECT_TRUE(lerp->isInLerp());

    engine.time().timeScale = 0.0f;
    engine.RunFrames(3);
    EXPECT_NEAR(rect->anchoredPosition.y, 49.0f, 1e-3f);
    engine.time().timeScale = 1.0f;
    engine.RunFrames(40);
    EXPECT_FALSE(lerp->isInLerp());
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0.0f, 0.0f}));
}

TEST_F(RectTransformPositionsLerpTest, TheCurrentIndexIsANoOpAlsoWhileSlidingThere)
{
    lerp->SetPos(0, false);
    EXPECT_FALSE(lerp->isInLerp());
    lerp->SetPos(1, false);
    engine.Step();
    const Vec2 midway = rect->anchoredPosition;
    lerp->SetPos(1, false);
    EXPECT_EQ(rect->anchoredPosition, midway);
    EXPECT_TRUE(lerp->isInLerp());

    // Turning back mid-slide heads for the new target in the same slide.
    lerp->SetPos(0, false);
    engine.RunFrames(60);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0.0f, 100.0f}));
}

TEST_F(RectTransformPositionsLerpTest, DeactivatingMidSlideLeavesItExactlyAtTheTarget)
{
    lerp->SetPos(1, false);
    engine.Step();
    lerp->GetObject().SetActive(false);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(lerp->isInLerp());

    // Inactive: a slide request does nothing, an instant one still places it.
    lerp->SetPos(0, false);
    EXPECT_EQ(lerp->currentIndex(), 1);
    lerp->SetPos(0, true);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0.0f, 100.0f}));
    lerp->SetPos(2, true);
    EXPECT_EQ(lerp->currentIndex(), 0);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"TopBar", "2"}));
}

} // namespace
} // namespace ostrel
