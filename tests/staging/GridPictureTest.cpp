// The formation grid as the player sees it in team set-up, drawn by the software renderer and
// left as build/grid.png for a person to look at.
#include "tests/staging/GridFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"

#include <cmath>
#include <filesystem>

namespace ostrel
{
namespace
{

constexpr Color kBackground = Color::FromRgb(0x101018);

std::unique_ptr<ARenderBackend> Offscreen(std::string& error)
{
    return SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
}

// Each colour channel may differ by just under 0.03. Alpha is ignored.
bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

class GridPictureTest : public testing::GridFixture
{
protected:
    GridPictureTest() : GridFixture(Offscreen(error)) {}

    std::string error;
};

TEST_F(GridPictureTest, TheGridWithHeroesAndMonstersIsDrawnWhole)
{
    // Without a backend the fixture leaves render null, and the test is skipped instead of failing
    // where nothing can be drawn.
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    Ally(0).SetATK();
    Ally(4).SetDEF();
    Ally(8).SetCRIT();
    Ally(10).SetMANA();
    Place("preview_Kops", Ally(4), 12);
    Place("preview_Lyra", Ally(8), 5);
    Place("preview_Izael", Ally(1), 1);
    Place("preview_MonsterSlime", Enemy(4), 3, true);
    Place("preview_MonsterBird", Enemy(2), 2, true);
    Place("preview_MonsterSlime", Enemy(9), 4, true);
    Settle();
    // The highlight starts only after the figures have settled. The 30 frames let it brighten
    // before the picture is taken.
    Ally(6).ShowPreview();
    engine.RunFrames(30);

    const std::string path = (std::filesystem::current_path() / "grid.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    auto pixel = [&](Vec2 world, Vec2 offset = {})
    {
        // The offset is added after the projection, so it counts in pixels with y pointing down:
        // {0, 18} lies 18 pixels below the spot's centre.
        const Vec2 screen = Screen(world) + offset;
        return image->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    for (std::size_t i : {0u, 3u, 11u})
        EXPECT_FALSE(Near(pixel(Ally(i).position(), {0.0f, 18.0f}), kBackground)) << "ally tile " << i;
    EXPECT_TRUE(Near(pixel(Enemy(0).position()), kBackground)) << "enemy spots show no tile";
    // An enemy spot draws no tile of its own, so a colour 0.4 units above this one has to come
    // from the figure.
    EXPECT_FALSE(Near(pixel(Enemy(4).position() + Vec2{0.0f, 0.4f}), kBackground)) << "the monster";
    EXPECT_FALSE(Near(pixel(Ally(4).position() + Vec2{0.0f, 0.4f}), kBackground)) << "the hero";
    // The picture is 960 pixels high, so row 950 lies close to the bottom edge.
    EXPECT_TRUE(Near(image->GetPixel(5, 950), kBackground)) << "the bench's half stays free";
}

} // namespace
} // namespace ostrel
