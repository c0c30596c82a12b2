#include "framework/TextResizer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(TextResizer, NarrowScreensGetTheSmallSize)
{
    Engine engine;
    Text* title = engine.CreateObject("Title")->AddComponent<Text>();
    Object* gone = engine.CreateObject("Gone");
    TextResizer resizer;
    resizer.texts = {Ref<Text>(title), Ref<Text>(gone->AddComponent<Text>())};
    resizer.bigSize = 40;
    resizer.smallSize = 24;
    engine.Destroy(gone);

    struct Case
    {
        float width;
        float height;
        int size;
    };
    for (const Case& c : {Case{1080, 1920, 24}, Case{1000, 1000, 24}, Case{1499, 1000, 24},
                          Case{1500, 1000, 40}, Case{1920, 1080, 40}})
    {
        resizer.Resize(c.width, c.height);
        EXPECT_EQ(title->fontSize, c.size) << c.width << " x " << c.height;
    }
    resizer.Resize(800, 0);
    EXPECT_EQ(title->fontSize, 40);
}

} // namespace
} // namespace ostrel
