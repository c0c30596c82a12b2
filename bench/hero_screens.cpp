// What opening the hero screens costs: the collection of 30 heroes (15 owned) and the hero panel,
// each from the tap to its first drawn frame, on the null renderer without a backend.
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/json/JsonProblems.h"
#include "engine/json/JsonText.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/MainSceneManager.h"
#include "framework/UiBuilder.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/HeroesPanel.h"
#include "screens/heroes/HeroesPanelBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "tests/staging/StagingContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace ostrel;

namespace
{

constexpr int kHeroCount = 30;
constexpr int kOwnedCount = 15;
constexpr const char* kRarities[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"};
constexpr const char* kClasses[] = {"Warrior", "Tank", "Ranger", "Assassin", "Mage", "Support"};

std::string HeroId(int i)
{
    return "Hero" + std::to_string(i);
}

// 30 more heroes for the registry, each drawn and modelled like the first shipped one.
std::string ExtraHeroes()
{
    JsonProblems problems;
    const auto shipped =
        JsonText::ReadFile(ContentFolder::Path() / "assets" / "characters.json", "characters.json", problems);
    nlohmann::json heroes = nlohmann::json::array();
    for (int i = 0; shipped && i < kHeroCount; ++i)
    {
        nlohmann::json hero = shipped->at(0);
        hero["name"] = HeroId(i);
        heroes.push_back(hero);
    }
    return heroes.dump();
}

std::vector<CatalogEntry> HeroCatalog()
{
    std::vector<CatalogEntry> entries;
    for (int i = 0; i < kHeroCount; ++i)
    {
        CatalogEntry entry;
        entry.itemId = HeroId(i);
        entry.itemClass = "Character";
        entry.catalogVersion = "Characters";
        entry.displayName = HeroId(i);
        entry.tags = {kClasses[i % 6], kRarities[i % 6]};
        entry.customData = R"({"baseHealth":115,"baseAttackDamage":28,"baseArmor":4,"energy":120})";
        entries.push_back(entry);
    }
    return entries;
}

// Owned heroes at different levels, their stories read, each with a few tokens.
void FillAccount(PlayerProfileManager& profile)
{
    for (int i = 0; i < kOwnedCount; ++i)
    {
        const std::string backendId = "character-" + std::to_string(i);
        profile.AddCharacter(
            backendId,
            {{"characterType", {HeroId(i)}}, {"lvl", {std::to_string(1 + i * 7)}}, {"biographyRead", {"1"}}});
        ItemInstance token;
        token.ItemId = HeroId(i);
        token.ItemInstanceId = "token-" + std::to_string(i);
        token.ItemClass = "Character";
        token.CatalogVersion = "Characters";
        token.RemainingUses = 1 + i % 4;
        profile.AddItem(token);
    }
}

struct HeroScreens
{
    explicit HeroScreens(Engine& engine)
        : renderer(engine, std::make_unique<NullRenderBackend>()), content(engine, ExtraHeroes())
    {
        const GameAssets& assets = content.assets;
        Engine::BuildScope build(engine);
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        catalog->OnGetCharacterCatalog(HeroCatalog());
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        FillAccount(*profile);
        Object& canvas = UiFactory::CreateCanvas(engine, "UI").GetObject();
        ui = canvas.AddComponent<MainSceneUIManager>();
        hub = UiBuilder::AddBackdrop(canvas, "Hub", UiTheme::kHubBackdrop).GetObject().AddComponent<Hub>();
        heroes = &HeroesPanelBuilder::Build(canvas, assets);
        LevelUpConfirmPopup* levelUp = &LevelUpConfirmPopupBuilder::Build(canvas);
        AscensionConfirmPopup* ascension = &AscensionConfirmPopupBuilder::Build(canvas, assets);
        hero =
            &HeroPanelBuilder::Build(canvas, assets,
                                     {[levelUp](Object& area, const GameAssets& registry) -> HeroSubPanel&
                                      { return HeroEquipmentPanelBuilder::Build(area, registry, levelUp); },
                                      [ascension](Object& area, const GameAssets& registry) -> HeroSubPanel& {
                                          return HeroAscensionPanelBuilder::Build(area, registry, ascension);
                                      }});
        ui->m_panels = {hub, heroes, hero};
        ui->m_popups = {levelUp, ascension};
    }

    class Hub final : public AUIPanel
    {
    };

    RenderSystem renderer;
    testing::StagingContent content;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    MainSceneUIManager* ui = nullptr;
    Hub* hub = nullptr;
    HeroesPanel* heroes = nullptr;
    HeroPanel* hero = nullptr;
};

// The collection rebuilds after a change of the hero lists: it hides its cards for a frame, then
// fills them and draws.
void BM_OpenHeroCollection(benchmark::State& state)
{
    Engine engine;
    HeroScreens screens(engine);
    screens.ui->OpenPanel<HeroScreens::Hub>();
    engine.Step();
    for (auto _ : state)
    {
        screens.profile->UpdateCharacterLists();
        screens.ui->OpenPanel<HeroesPanel>();
        engine.Step();
        engine.Step();
        state.PauseTiming();
        screens.ui->Back(false);
        engine.Step();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(screens.renderer.lastDrawList().size());
}
BENCHMARK(BM_OpenHeroCollection)->Unit(benchmark::kMillisecond);

// The first opening also makes the 30 cards.
void BM_FirstOpenHeroCollection(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto screens = std::make_unique<HeroScreens>(*engine);
        screens->profile->UpdateCharacterLists();
        screens->ui->OpenPanel<HeroScreens::Hub>();
        engine->Step();
        state.ResumeTiming();
        screens->ui->OpenPanel<HeroesPanel>();
        engine->Step();
        engine->Step();
        state.PauseTiming();
        screens.reset();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpenHeroCollection)->Unit(benchmark::kMillisecond);

// A tap on an owned hero's card: the hero panel on its equipment tab, drawn.
void BM_OpenHeroPanel(benchmark::State& state)
{
    Engine engine;
    HeroScreens screens(engine);
    screens.profile->UpdateCharacterLists();
    screens.ui->OpenPanel<HeroScreens::Hub>();
    screens.ui->OpenPanel<HeroesPanel>();
    engine.Step();
    engine.Step();
    int next = 0;
    for (auto _ : state)
    {
        screens.heroes->OnClickHero(HeroId(next));
        engine.Step();
        next = (next + 1) % kOwnedCount;
        state.PauseTiming();
        screens.ui->Back(false);
        engine.Step();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(screens.renderer.lastDrawList().size());
}
BENCHMARK(BM_OpenHeroPanel)->Unit(benchmark::kMillisecond);

} // namespace
