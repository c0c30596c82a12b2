// The card family's two lists opened on the 540 x 960 canvas, each measured to its first drawn
// frame: the reward popup with 20 rewards (heroes, items and currencies) and the new-hero
// showcase with 3 heroes (their models and backdrops). With the null backend and with the SDL
// software renderer offscreen.
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogReport.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/CharacterShowcasePanelBuilder.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "screens/heroes/RewardClaimPopupBuilder.h"
#include "staging/BackgroundManagerBuilder.h"
#include "staging/GameManager.h"
#include "tests/staging/StagingContent.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace ostrel;

constexpr Vec2 kCanvas{540.0f, 960.0f};

std::unique_ptr<ARenderBackend> NullBackend()
{
    return std::make_unique<NullRenderBackend>(kCanvas);
}

std::unique_ptr<ARenderBackend> SoftwareBackend()
{
    std::string error;
    return SdlOffscreenBackend::Create(kCanvas, error);
}

// The main scene as these screens meet it: the content's templates, the shipped catalogs, an
// account mirror, a camera, the game flow, the backdrop and a canvas with its event system.
struct Scene
{
    explicit Scene(std::unique_ptr<ARenderBackend> backend)
        : render(engine, std::move(backend)), content(engine)
    {
        Engine::BuildScope build(engine);
        engine.CreateObject("MainCamera")->AddComponent<Camera>();
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        LoadCatalogs(*engine.CreateObject("Catalog")->AddComponent<CatalogManager>());
        engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        engine.CreateObject("GameManager")->AddComponent<GameManager>()->m_assets = &content.assets;
        BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
        canvas = &UiFactory::CreateCanvas(engine, "UI").GetObject();
    }

    static void LoadCatalogs(CatalogManager& catalog)
    {
        CatalogReport report;
        const auto folder = ContentFolder::Path() / "backend" / "catalogs";
        if (const auto characters = LoadCatalogFile(folder / "Characters.json", report))
            catalog.OnGetCharacterCatalog(*characters);
        if (const auto items = LoadCatalogFile(folder / "Items.json", report))
            catalog.OnGetItemCatalog(*items);
    }

    Engine engine;
    RenderSystem render;
    ostrel::testing::StagingContent content;
    Object* canvas = nullptr;
};

std::vector<RewardInfo> TwentyRewards()
{
    const std::vector<RewardInfo> kinds{{RewardType::Character, 3, "Kops"},
                                        {RewardType::Item, 1, "Sword_Epic"},
                                        {RewardType::Currency, 500, "SC"},
                                        {RewardType::Currency, 20, "HC"}};
    std::vector<RewardInfo> rewards;
    for (int i = 0; i < 5; ++i)
        rewards.insert(rewards.end(), kinds.begin(), kinds.end());
    return rewards;
}

// A screen built with the scene, as the game builds it at load: what opening it does and what
// closing it does.
struct Screen
{
    std::function<void()> open;
    std::function<void()> close;
};
using BuildScreen = std::function<Screen(Scene&)>;

// Builds the scene with the screen once, then times opening the screen and drawing its first
// frame; each closing, outside the timing, leaves the scene as the next opening finds it in the
// game (pictures and glyphs drawn before stay with the renderer).
void TimeFirstFrame(benchmark::State& state, const std::function<std::unique_ptr<ARenderBackend>()>& backend,
                    const BuildScreen& build)
{
    LogCapture quiet;
    Scene scene(backend());
    const Screen screen = build(scene);
    scene.engine.Step();
    for (auto _ : state)
    {
        screen.open();
        scene.engine.Step();
        state.PauseTiming();
        screen.close();
        scene.engine.Step();
        state.ResumeTiming();
    }
}

Screen OpenRewards(Scene& scene)
{
    RewardClaimPopup& popup = RewardClaimPopupBuilder::Build(*scene.canvas, scene.content.assets);
    return {[&popup]
            {
                popup.GetObject().SetActive(true);
                popup.Init(TwentyRewards());
            },
            [&popup] { popup.GetObject().SetActive(false); }};
}

Screen OpenShowcase(Scene& scene)
{
    CharacterShowcasePanel& showcase =
        CharacterShowcasePanelBuilder::Build(*scene.canvas, scene.content.assets);
    return {
        [&showcase]
        {
            showcase.GetObject().SetActive(true);
            showcase.Init({"Kops", "Lyra", "Brutos"}, CharacterShowcasePanel::PanelTypeToReturn::Menu, true);
        },
        [&showcase] { showcase.GetObject().SetActive(false); }};
}

void BM_RewardPopupNullBackend(benchmark::State& state)
{
    TimeFirstFrame(state, NullBackend, OpenRewards);
}
BENCHMARK(BM_RewardPopupNullBackend)->Unit(benchmark::kMillisecond);

void BM_RewardPopupSoftwareRenderer(benchmark::State& state)
{
    TimeFirstFrame(state, SoftwareBackend, OpenRewards);
}
BENCHMARK(BM_RewardPopupSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_ShowcaseNullBackend(benchmark::State& state)
{
    TimeFirstFrame(state, NullBackend, OpenShowcase);
}
BENCHMARK(BM_ShowcaseNullBackend)->Unit(benchmark::kMillisecond);

void BM_ShowcaseSoftwareRenderer(benchmark::State& state)
{
    TimeFirstFrame(state, SoftwareBackend, OpenShowcase);
}
BENCHMARK(BM_ShowcaseSoftwareRenderer)->Unit(benchmark::kMillisecond);

} // namespace
