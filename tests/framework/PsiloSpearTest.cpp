#include "framework/PsiloSpear.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(PsiloSpear, ShrinksEasedInFromItsStartAndTakesItsTweenAlongWhenDestroyed)
{
    Engine engine(EngineSettings{true, 0.1});
    Object* spear = engine.CreateObject("Spear");
    {
        Engine::BuildScope build(engine);
        spear->AddComponent<PsiloSpear>()->duration = 0.4f;
    }
    // Its first frame already moves it: half-way after two, in-quart gives 1 - 0.5^4.
    engine.RunFrames(2);
    EXPECT_NEAR(spear->transform().localScale.x, 0.9375f, 1e-3f);
    engine.Destroy(spear);
    engine.RunFrames(1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

} // namespace
} // namespace ostrel
