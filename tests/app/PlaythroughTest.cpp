// A new player's whole game from an empty data folder to a restart that resumes it, drawn by the
// software renderer: after each step the expected screen shows, and its picture in playthrough/
// (at the top of the build folder) shows something and differs from the step before.
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/UiTheme.h"
#include "tests/app/PlaythroughDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ostrel
{
namespace
{

using playthrough::Playthrough;

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

bool Uniform(const Image& picture)
{
    const Color first = picture.GetPixel(0, 0);
    for (int y = 0; y < picture.height; y += 8)
        for (int x = 0; x < picture.width; x += 8)
            if (!Near(picture.GetPixel(x, y), first))
                return false;
    return true;
}

// The share of sampled pixels whose colour differs between the two pictures.
float DifferingShare(const Image& a, const Image& b)
{
    int samples = 0;
    int differing = 0;
    for (int y = 0; y < a.height && y < b.height; y += 8)
        for (int x = 0; x < a.width && x < b.width; x += 8)
        {
            ++samples;
            differing += Near(a.GetPixel(x, y), b.GetPixel(x, y)) ? 0 : 1;
        }
    return samples == 0 ? 0.0f : static_cast<float>(differing) / static_cast<float>(samples);
}

class PlaythroughTest : public ::testing::Test
{
protected:
    ~PlaythroughTest() override { Platform::UseStandIns(); }
};

TEST_F(PlaythroughTest, ANewPlayerFollowsTheTutorialWinsWorldOneUsesEveryScreenAndARestartResumesIt)
{
    std::string error;
    if (!SdlOffscreenBackend::Create(UiTheme::kScreenSize, error))
        GTEST_SKIP() << "no software renderer: " << error;
    SdlOffscreenBackend* renderer = nullptr;
    Playthrough run(
        [&renderer]
        {
            std::string failure;
            std::unique_ptr<SdlOffscreenBackend> made =
                SdlOffscreenBackend::Create(UiTheme::kScreenSize, failure);
            renderer = made.get();
            return made;
        });
    const std::filesystem::path folder = std::filesystem::path(OSTREL_BUILD_DIR) / "playthrough";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::optional<Image> previous;
    int index = 0;
    for (const Playthrough::Step& step : run.Steps())
    {
        ++index;
        const std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "-" + step.name;
        SCOPED_TRACE(name);
        const std::string failure = step.play();
        ASSERT_EQ(failure, "");
        ASSERT_TRUE(Playthrough::Same(run.Shown(), step.expected))
            << "shows " << Playthrough::Describe(run.Shown()) << ", not "
            << Playthrough::Describe(step.expected);
        // The frame drawn after the step.
        run.game().player().AdvanceFrames(2);
        const std::string path = (folder / (name + ".png")).string();
        ASSERT_TRUE(renderer->SaveScreenshot(path)) << path;
        std::optional<Image> picture = LoadPng(path, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_FALSE(Uniform(*picture));
        if (previous)
        {
            EXPECT_GT(DifferingShare(*previous, *picture), 0.002f) << "looks like the step before";
        }
        previous = std::move(picture);
    }
}

} // namespace
} // namespace ostrel
