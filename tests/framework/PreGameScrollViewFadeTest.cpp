#include "framework/PreGameScrollViewFade.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(PreGameScrollViewFadeTest, ShadowsShowOnEachSideWithMoreToScrollTo)
{
    Engine engine;
    Canvas& canvas = UiFactory::CreateCanvas(engine, "Bench");
    RectTransform& view = UiFactory::CreateNode(canvas.GetObject(), "View", {100.0f, 100.0f});
    PreGameScrollViewFade* fade = nullptr;
    ScrollRect* scroll = nullptr;
    UiImage* left = nullptr;
    UiImage* right = nullptr;
    {
        Engine::BuildScope build(engine);
        scroll = view.GetObject().AddComponent<ScrollRect>();
        scroll->content = &UiFactory::CreateNode(view.GetObject(), "Content", {1100.0f, 100.0f});
        left = UiFactory::CreateNode(view.GetObject(), "Left").GetObject().AddComponent<UiImage>();
        right = UiFactory::CreateNode(view.GetObject(), "Right").GetObject().AddComponent<UiImage>();
        fade = view.GetObject().AddComponent<PreGameScrollViewFade>();
        fade->m_scrollRect = scroll;
        fade->m_leftFade = left;
        fade->m_rightFade = right;
    }
    struct Case
    {
        float position;
        float left;
        float right;
    };
    const Case cases[] = {{0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.93f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        scroll->SetNormalizedPosition(c.position, 0);
        fade->UpdateFade();
        engine.RunFrames(40);
        EXPECT_EQ(left->color.a, c.left) << c.position;
        EXPECT_EQ(right->color.a, c.right) << c.position;
    }
    EXPECT_FALSE(fade->isLeftFade);
    EXPECT_TRUE(fade->isRightFade);
}

} // namespace
} // namespace ostrel
