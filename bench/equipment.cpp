// What the item screens cost with a full bag of 300 items: the inventory and the item chooser
// from the tap to their first drawn frame on the null renderer, and the equipment tab's ranking
// of the best items behind its auto-equip.
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogReport.h"
#include "screens/heroes/BestItemSearch.h"
#include "screens/heroes/InventoryPopup.h"
#include "screens/heroes/InventoryPopupBuilder.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemSelectPopupBuilder.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/ItemShowPopupBuilder.h"
#include "tests/staging/StagingContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace ostrel;

namespace
{

constexpr int kItemCount = 300;

std::vector<CatalogEntry> Catalog(const char* file)
{
    CatalogReport report;
    return LoadCatalogFile(ContentFolder::Path() / "backend" / "catalogs" / file, report)
        .value_or(std::vector<CatalogEntry>{});
}

// 300 instances over every shipped piece of equipment whose weight the ranking can read, two in
// three of them levelled, and one owned Warrior.
void FillAccount(PlayerProfileManager& profile, const CatalogManager& catalog)
{
    std::vector<std::string> ids;
    for (const auto& [id, item] : catalog.itemCatalog)
    {
        const bool armour = item.itemType == CatalogItem::Type::Head ||
                            item.itemType == CatalogItem::Type::Body ||
                            item.itemType == CatalogItem::Type::Feet;
        const bool weighed = id.find("_AP_") != std::string::npos || id.find("_AD_") != std::string::npos ||
                             id.find("_DEF_") != std::string::npos;
        if (item.itemType != CatalogItem::Type::None && item.itemType != CatalogItem::Type::Key &&
            (!armour || weighed))
            ids.push_back(id);
    }
    for (int i = 0; i < kItemCount && !ids.empty(); ++i)
    {
        ItemInstance item;
        item.ItemId = ids[static_cast<std::size_t>(i) % ids.size()];
        item.ItemInstanceId = "item-" + std::to_string(i);
        item.ItemClass = "Equipment";
        item.CatalogVersion = "Items";
        const int xp = i % 3 == 0 ? 0 : i % 20;
        item.CustomData = {{"xp", std::to_string(xp)}, {"level", std::to_string(xp / 3)}};
        profile.AddItem(item);
    }
    profile.AddCharacter("character-0", {{"characterType", {"Kops"}}, {"lvl", {"30"}}});
}

struct ItemScreens
{
    explicit ItemScreens(Engine& engine)
        : renderer(engine, std::make_unique<NullRenderBackend>()), content(engine)
    {
        const GameAssets& assets = content.assets;
        Engine::BuildScope build(engine);
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        catalog->OnGetCharacterCatalog(Catalog("Characters.json"));
        catalog->OnGetItemCatalog(Catalog("Items.json"));
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        FillAccount(*profile, *catalog);
        Object& canvas = UiFactory::CreateCanvas(engine, "UI").GetObject();
        ui = canvas.AddComponent<MainSceneUIManager>();
        chooser = &ItemSelectPopupBuilder::Build(canvas, assets);
        ItemShowPopup& item = ItemShowPopupBuilder::Build(canvas, assets);
        inventory = &InventoryPopupBuilder::Build(canvas, assets);
        inventory->m_itemShowPopup = &item;
        ui->m_popups = {chooser, &item, inventory};
    }

    RenderSystem renderer;
    testing::StagingContent content;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    MainSceneUIManager* ui = nullptr;
    ItemSelectPopup* chooser = nullptr;
    InventoryPopup* inventory = nullptr;
};

// The inventory after a change of the item lists: the cards of the last showing, all made while
// it stayed open, go; the new ones are listed and sorted, the first screenful made and drawn.
void BM_OpenInventory300(benchmark::State& state)
{
    Engine engine;
    ItemScreens screens(engine);
    engine.Step();
    for (auto _ : state)
    {
        screens.profile->UpdateItemList();
        screens.inventory->Open();
        engine.Step();
        state.PauseTiming();
        while (screens.inventory->pendingCardCount() > 0)
            engine.Step();
        screens.inventory->Close();
        engine.Step();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(screens.inventory->itemCardList().size());
}
BENCHMARK(BM_OpenInventory300)->Unit(benchmark::kMillisecond);

// The first showing of the scene's inventory: nothing to take away.
void BM_FirstOpenInventory300(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto screens = std::make_unique<ItemScreens>(*engine);
        engine->Step();
        state.ResumeTiming();
        screens->inventory->Open();
        engine->Step();
        state.PauseTiming();
        screens.reset();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpenInventory300)->Unit(benchmark::kMillisecond);

// A frame of the open inventory while it still makes cards out of sight.
void BM_InventoryLaterFrame300(benchmark::State& state)
{
    Engine engine;
    ItemScreens screens(engine);
    engine.Step();
    for (auto _ : state)
    {
        state.PauseTiming();
        screens.profile->UpdateItemList();
        screens.inventory->Close();
        engine.Step();
        screens.inventory->Open();
        engine.Step();
        state.ResumeTiming();
        engine.Step();
    }
}
BENCHMARK(BM_InventoryLaterFrame300)->Unit(benchmark::kMillisecond);

// The chooser of each slot in turn, from an empty slot's tap.
void BM_OpenChooser300(benchmark::State& state)
{
    Engine engine;
    ItemScreens screens(engine);
    engine.Step();
    int slot = 0;
    for (auto _ : state)
    {
        screens.ui->OpenPopup(*screens.chooser);
        screens.chooser->Init("Kops", std::string(), static_cast<CatalogItem::Type>(slot));
        engine.Step();
        slot = (slot + 1) % 6;
        state.PauseTiming();
        screens.chooser->Close();
        engine.Step();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(screens.chooser->itemSelectCardList().size());
}
BENCHMARK(BM_OpenChooser300)->Unit(benchmark::kMillisecond);

// The ranking behind the auto-equip button.
void BM_AutoEquipSearch300(benchmark::State& state)
{
    Engine engine;
    ItemScreens screens(engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(BestItemSearch::FindBestInSlotItems(*screens.catalog, *screens.profile,
                                                                     "Kops", ClassType::Warrior));
}
BENCHMARK(BM_AutoEquipSearch300)->Unit(benchmark::kMicrosecond);

} // namespace
