#include "tests/engine/ui/DemoScene.h"

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ostrel;
using ostrel::testing::DemoScene;

namespace
{

bool Inside(const DrawRect& inner, const DrawRect& outer)
{
    constexpr float kSlack = 1e-3f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

void ExpectRect(const DrawRect& actual, const DrawRect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class DemoSceneTest : public ::testing::Test
{
protected:
    Engine engine;
    RenderSystem render{engine, std::make_unique<NullRenderBackend>()};
    DemoScene scene{engine};

    std::vector<const DrawCommand*> QuadsOf(Color color) const
    {
        std::vector<const DrawCommand*> found;
        for (const DrawCommand& command : render.lastDrawList().commands())
            if (command.kind == DrawCommand::Kind::Quad && command.quad.color == Color::White() &&
                command.quad.cornerColors[0] == color)
                found.push_back(&command);
        return found;
    }
    const DrawCommand* TextOf(const std::string& text) const
    {
        for (const DrawCommand& command : render.lastDrawList().commands())
            if (command.kind == DrawCommand::Kind::Text && command.text.text == text)
                return &command;
        return nullptr;
    }
};

TEST_F(DemoSceneTest, SpritesDrawUnderTheUiWhichStandsWhereItsNodesAre)
{
    engine.Step();
    const auto& commands = render.lastDrawList().commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0].quad.sprite, "hero/fire_mage");
    ExpectRect(commands[0].quad.rect, {70.0f, 180.0f, 100.0f, 100.0f});
    EXPECT_EQ(commands[1].quad.sprite, "monster/slime");
    EXPECT_TRUE(std::all_of(commands.begin() + 2, commands.end(),
                            [](const DrawCommand& command)
                            { return command.key.camera == DrawList::kOverlayCamera; }));

    const auto panel = QuadsOf(DemoScene::kPanel);
    ASSERT_EQ(panel.size(), 1u);
    ExpectRect(panel[0]->quad.rect, {20.0f, 380.0f, 500.0f, 560.0f});

    // Nine slices, all inside the button, its corners kept at the sprite's border.
    const auto button = QuadsOf(DemoScene::kButton);
    ASSERT_EQ(button.size(), 9u);
    for (const DrawCommand* slice : button)
    {
        EXPECT_EQ(slice->quad.sprite, "ui/rounded");
        EXPECT_TRUE(Inside(slice->quad.rect, {70.0f, 420.0f, 400.0f, 80.0f}));
    }
    EXPECT_EQ(button[0]->quad.rect.width, 16.0f);
    const DrawCommand* play = TextOf("Play");
    ASSERT_NE(play, nullptr);
    ExpectRect(play->text.rect, {70.0f, 420.0f, 400.0f, 80.0f});
    EXPECT_GT(play->key.sequence, button.back()->key.sequence); // the label over its button

    const auto fill = QuadsOf(DemoScene::kBarFill);
    ASSERT_EQ(fill.size(), 1u);
    ExpectRect(fill[0]->quad.rect, {70.0f, 530.0f, 240.0f, 30.0f});
}

TEST_F(DemoSceneTest, TheListClipsItsRowsToItsViewAndLeavesOutTheHiddenOne)
{
    engine.Step();
    const DrawRect view{70.0f, 600.0f, 400.0f, 300.0f};
    std::vector<const DrawCommand*> rows = QuadsOf(DemoScene::kRowEven);
    const auto odd = QuadsOf(DemoScene::kRowOdd);
    rows.insert(rows.end(), odd.begin(), odd.end());
    ASSERT_EQ(rows.size(), 5u);
    for (const DrawCommand* row : rows)
    {
        ASSERT_TRUE(row->clip);
        ExpectRect(*row->clip, view);
    }
    ExpectRect(QuadsOf(DemoScene::kRowEven)[0]->quad.rect, {70.0f, 600.0f, 400.0f, 60.0f});
    ASSERT_NE(TextOf("Row 5"), nullptr);
    EXPECT_EQ(TextOf("Row 6"), nullptr);
}

} // namespace
