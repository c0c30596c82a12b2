#include "framework/FXManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"
#include "tests/framework/FakeApplicationServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

class FXManagerTest : public ::testing::Test
{
protected:
    FXManagerTest() : engine(EngineSettings{.frameStep = 0.125})
    {
        FXManager::onFadeInFinishedAction.Clear();
        FXManager::onFadeOutFinishedAction.Clear();
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Fade");
        Engine::BuildScope build(engine);
        image = canvas.GetObject().AddComponent<UiImage>();
        fx = canvas.GetObject().AddComponent<FXManager>();
        fx->m_fadeImg = image;
        fx->m_fadeColors = {Color{0.0f, 0.0f, 0.0f, 0.0f}, Color{0.0f, 0.0f, 0.0f, 1.0f}};
        money = engine.CreateObject("Money", &canvas.GetObject())->AddComponent<ParticleSystem>();
        fx->m_moneyPS = money;
    }

    Engine engine;
    UiImage* image = nullptr;
    FXManager* fx = nullptr;
    ParticleSystem* money = nullptr;
};

TEST_F(FXManagerTest, FadeActionsRunOnceAtTheEndOfTheNextFadeEvenWhileTimeIsStopped)
{
    EXPECT_EQ(FXManager::Instance(), fx);
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_EQ(image->color.a, 0.0f);

    engine.time().timeScale = 0.0f;
    std::vector<std::string> ran;
    FXManager::onFadeInFinishedAction.Add([&] { ran.push_back("first"); });
    FXManager::onFadeInFinishedAction.Add(
        [&]
        {
            ran.push_back("second");
            FXManager::onFadeOutFinishedAction.Add([&] { ran.push_back("out"); });
            fx->FadeOut();
        });
    fx->FadeIn();
    EXPECT_TRUE(image->IsEnabled());
    engine.RunFrames(3);
    EXPECT_TRUE(ran.empty());
    engine.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(image->color.a, 1.0f);

    engine.RunFrames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "out"}));
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_EQ(image->color.a, 0.0f);

    fx->FadeIn();
    fx->FadeOut();
    engine.RunFrames(8);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(FXManagerTest, AFadeTakesTheConfiguredDuration)
{
    ApplicationManager::ResetStatics();
    testing::FakeApplicationServices services;
    services.fadeDuration = 0.25f;
    {
        Engine::BuildScope build(engine);
        engine.CreateObject("ApplicationManager")->AddComponent<ApplicationManager>()->m_services = &services;
    }
    bool covered = false;
    FXManager::onFadeInFinishedAction.Add([&] { covered = true; });
    fx->FadeIn();
    engine.RunFrames(2);
    EXPECT_TRUE(covered);
    EXPECT_EQ(image->color.a, 1.0f);
    engine.Quit();
    ApplicationManager::ResetStatics();
}

TEST_F(FXManagerTest, ASecondManagerDestroysItself)
{
    Object* other = engine.CreateObject("OtherFade");
    other->AddComponent<FXManager>();
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(FXManager::Instance(), fx);
}

TEST_F(FXManagerTest, MoneyBurstsRepeatEightTimesEveryFiftiethOfASecond)
{
    fx->PlayMoney(false);
    ASSERT_EQ(money->bursts.size(), 8u);
    EXPECT_FLOAT_EQ(money->bursts.back().time, 0.35f);
    EXPECT_EQ(money->bursts.front().count, 10);
    EXPECT_TRUE(money->isEmitting());

    fx->PlayMoney(true);
    ASSERT_EQ(money->bursts.size(), 16u);
    int total = 0;
    for (std::size_t i = 0; i < money->bursts.size(); ++i)
    {
        total += money->bursts[i].count;
        if (i > 0)
        {
            EXPECT_LE(money->bursts[i - 1].time, money->bursts[i].time);
        }
    }
    EXPECT_EQ(total, 320);
    EXPECT_FLOAT_EQ(money->bursts.back().time, 0.6f);
}

} // namespace
} // namespace ostrel
