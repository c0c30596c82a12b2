// Every shipped model side by side over a faction backdrop, drawn by the software renderer and
// left as build/models.png for a person to look at.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/BackgroundManager.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "tests/staging/StagingContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ostrel::testing
{
namespace
{

// The layout has to fit the camera's view. If more models or wider spacing push a body outside the
// picture, the bounds check in the loop below fails.
constexpr int kColumns = 4;
constexpr float kColumnWidth = 1.4f; // world units between feet
constexpr float kRowHeight = 1.85f;
constexpr float kTopRowFeet = 3.0f;

// Alpha is ignored, and one channel that differs enough makes two colours distinct. In 8-bit
// levels a difference of 7 is still near, 8 is not.
bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST(ModelPicture, EveryModelStandsApartOverTheBackdrop)
{
    Engine engine;
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    // A machine without a software renderer skips the test instead of failing it.
    if (!backend)
        GTEST_SKIP() << "no software renderer: " << error;
    // The raw pointer is taken before the backend moves into the render system, which owns it from
    // then on; it is needed later for the screenshot.
    SdlOffscreenBackend* offscreen = backend.get();
    RenderSystem render(engine, std::move(backend));
    StagingContent content(engine);

    auto* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *camera);
    BackgroundManager* background = BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
    background->ChangeBackground(FactionType::Quetzal, false);

    // Heroes carry their model's name, while a monster's is looked up from its own name. The list
    // shares its index with feet, so both must be filled in the same order.
    std::vector<std::string> models;
    for (const auto& hero : content.assets.characters())
        models.push_back(hero.characterModel);
    for (const auto& monster : content.assets.monsters())
        models.push_back(ModelTemplates::ModelTemplateOf(content.assets, monster.name));
    std::vector<Vec3> feet;
    for (std::size_t i = 0; i < models.size(); ++i)
    {
        // Columns are centred on x = 0, at -2.1, -0.7, 0.7 and 2.1. Model 5 is in column 1 of row
        // 1, so its feet stand at (-0.7, 1.15).
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kColumnWidth;
        const float y = kTopRowFeet - static_cast<float>(i / kColumns) * kRowHeight;
        feet.push_back({x, y, 0.0f});
        engine.Instantiate(models[i], feet.back());
    }
    engine.RunFrames(2);

    const std::string path = (std::filesystem::current_path() / "models.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    // The saved file is read back, so the checks cover the picture a person will open.
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    // The picture must have the backend's size, because screen positions are used directly as
    // pixel indices.
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    for (std::size_t i = 0; i < feet.size(); ++i)
    {
        SCOPED_TRACE(models[i]);
        // Every model's record has a body part; its centre must show the model.
        const CharacterModelRecord* record =
            content.models.Find(models[i].substr(std::string("model_").size()));
        // Records are stored without the "model_" prefix that the template names carry, so the
        // prefix is cut off before the lookup.
        ASSERT_NE(record, nullptr);
        const auto part = std::find_if(record->parts.begin(), record->parts.end(),
                                       [](const CharacterModelRecord::Part& p) { return p.name == "body"; });
        ASSERT_NE(part, record->parts.end());
        const Vec3 centre = feet[i] + Vec3{part->position.x, part->position.y, 0.0f};
        const Vec2 body = camera->WorldToScreen(centre);
        // Half a column, 0.7 units, to the right at the same height is midway between neighbouring
        // models, where the backdrop should show.
        const Vec2 gap = camera->WorldToScreen(centre + Vec3{kColumnWidth * 0.5f, 0.0f, 0.0f});
        // The upper bounds are exclusive, since the last pixel is 539 across and 959 down.
        ASSERT_TRUE(body.x >= 0.0f && body.x < 540.0f && body.y >= 0.0f && body.y < 960.0f);
        const Color drawn = image->GetPixel(static_cast<int>(body.x), static_cast<int>(body.y));
        const Color between = image->GetPixel(static_cast<int>(gap.x), static_cast<int>(gap.y));
        // Comparing with a pixel at the same height needs no fixed colour, so the check does not
        // depend on which backdrop is shown.
        EXPECT_FALSE(Near(drawn, between)) << "the model is drawn over the backdrop";
    }
}

} // namespace
} // namespace ostrel::testing
