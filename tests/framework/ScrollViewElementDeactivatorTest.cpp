#include "framework/ScrollViewElementDeactivator.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

TEST(ScrollViewElementDeactivatorTest, HidesTheContentMoreThanTenUnitsOutsideTheViewport)
{
    Engine engine;
    Canvas& canvas = UiFactory::CreateCanvas(engine, "List");
    RectTransform& view = UiFactory::CreateNode(canvas.GetObject(), "View", {300.0f, 300.0f});
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    RectTransform& content = UiFactory::CreateNode(view.GetObject(), "Content", {300.0f, 1000.0f});
    scroll->content = &content;
    RectTransform& element = UiFactory::CreateNode(content.GetObject(), "Element", {300.0f, 100.0f});
    Object* inside = &UiFactory::CreateNode(element.GetObject(), "Inside").GetObject();
    auto* deactivator = element.GetObject().AddComponent<ScrollViewElementDeactivator>();
    deactivator->Init(*scroll);

    // v is the element's centre below the viewport's top; half the element is 50 high.
    struct Case
    {
        float v;
        bool visible;
    };
    const Case cases[] = {{-60.0f, true}, {-61.0f, false}, {100.0f, true}, {360.0f, true}, {361.0f, false}};
    for (const Case& c : cases)
    {
        LogCapture log;
        element.anchoredPosition.y = -c.v;
        engine.Step();
        EXPECT_EQ(deactivator->isVisible(), c.visible) << c.v;
        EXPECT_EQ(inside->activeSelf(), c.visible) << c.v;
    }

    element.anchoredPosition.y = -100.0f;
    engine.Step();
    LogCapture log;
    content.anchoredPosition.y = -500.0f;
    engine.Step();
    EXPECT_FALSE(deactivator->isVisible());
    EXPECT_TRUE(Logged(log, LogLevel::Debug, {"Invisible"}));
}

} // namespace
} // namespace ostrel
