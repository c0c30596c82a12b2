// The main scene as the hero screens meet it, for their tests: the shipped asset registry, models
// and catalogs, the English words, the game flow in team set-up with the formation grid shown,
// the faction backdrop, the UI manager's canvas with an event system, a hub panel at the root, a
// vault and top bars that record what they are asked, the showcase and the reward popup, and a
// player's hands (injected touches).
// With a backend, a render system draws every frame through it.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/render/ARenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "framework/UiBuilder.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogReport.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/AVaultReturn.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/CharacterShowcasePanelBuilder.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "screens/heroes/RewardClaimPopupBuilder.h"
#include "staging/BackgroundManager.h"
#include "staging/BackgroundManagerBuilder.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridBuilder.h"
#include "tests/staging/StagingContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

// The campaign hub's place: the root panel.
class HubStandIn final : public AUIPanel
{
};

// The vault: a panel that keeps what the showcase tells it.
class VaultStandIn final : public AUIPanel, public AVaultReturn
{
public:
    void FromUnlockReturnToRewards(const std::vector<std::string>& characterIds) override
    {
        returns.push_back(characterIds);
    }

    std::vector<std::vector<std::string>> returns;
};

// The three top bars: the last visibility asked and every tab marked.
class TopBarsStandIn final : public Component, public ATopBars
{
public:
    void SetVisible(bool shown) override { visible = shown; }
    void SetTab(TabType tab) override { tabs.push_back(tab); }

    bool visible = true;
    std::vector<TabType> tabs;
};

class HeroScreenFixture : public ::testing::Test
{
protected:
    explicit HeroScreenFixture(std::unique_ptr<ARenderBackend> backend = nullptr)
        : audio(engine, std::make_unique<NullAudioBackend>()),
          render(backend ? std::make_unique<RenderSystem>(engine, std::move(backend)) : nullptr),
          input(engine), driver(engine, input), content(engine)
    {
        ApplicationManager::ResetStatics();
        EXPECT_TRUE(content.errors.empty()) << content.errors.front();
        std::vector<std::string> errors;
        words = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        previousLookup = LocalizedText::SetLookup(
            [this](std::string_view term, std::span<const LocalizedText::Parameter> parameters)
            {
                std::vector<LocalisationTable::Parameter> named;
                for (const auto& parameter : parameters)
                    named.push_back({parameter.name, parameter.value});
                return words.Translate(term, named);
            });
        driver.SetNodeLocator([this](const std::string& name)
                              { return Canvas::FindNodeInputPoint(engine, name); });

        Engine::BuildScope build(engine);
        engine.CreateObject("MainCamera")->AddComponent<Camera>();
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        LoadCatalogs();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->m_assets = &content.assets;
        background = BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
        GridBuilder::RegisterTemplates(engine, content.assets);
        grid = &GridBuilder::Build(engine, content.assets);
        game->grid = grid;
        bars = engine.CreateObject("TopBars")->AddComponent<TopBarsStandIn>();

        canvas = &UiFactory::CreateCanvas(engine, "UI").GetObject();
        uiManager = canvas->AddComponent<MainSceneUIManager>();
        hub = UiBuilder::AddBackdrop(*canvas, "Hub", UiTheme::kHubBackdrop)
                  .GetObject()
                  .AddComponent<HubStandIn>();
        vault = UiBuilder::AddBackdrop(*canvas, "Vault", UiTheme::kBackdrop)
                    .GetObject()
                    .AddComponent<VaultStandIn>();
        showcase = &CharacterShowcasePanelBuilder::Build(*canvas, content.assets);
        showcase->m_topBars = Ref<ATopBars>(bars, bars);
        showcase->m_vault = Ref<AVaultReturn>(vault, vault);
        showcase->m_nextButton->delayBeforeClickingAgain = 0.0f;
        uiManager->m_panels = {hub, vault, showcase};
        rewardPopup = &RewardClaimPopupBuilder::Build(*canvas, content.assets);
        rewardPopup->m_closeButton->delayBeforeClickingAgain = 0.0f;
        rewardPopup->m_closeModalButton->delayBeforeClickingAgain = 0.0f;
        uiManager->m_popups = {rewardPopup};
    }

    ~HeroScreenFixture() override
    {
        engine.Quit();
        LocalizedText::SetLookup(std::move(previousLookup));
        ApplicationManager::ResetStatics();
    }

    // The hub shown as the root, in team set-up with the grid, as the game is before a screen
    // of this folder opens.
    void OpenHub()
    {
        uiManager->OpenPanel<HubStandIn>();
        game->SetGameState(GameManager::GameStatus::PreGame);
        grid->GetObject().SetActive(true);
        driver.AdvanceFrames(2);
    }

    // Opens the showcase over the current panel with history, as its callers do.
    void OpenShowcase(std::vector<std::string> heroes, CharacterShowcasePanel::PanelTypeToReturn returnTo,
                      bool newHero)
    {
        uiManager->OpenPanel<CharacterShowcasePanel>().Init(std::move(heroes), returnTo, newHero);
        driver.AdvanceFrames(2);
    }

    bool Shown(const Object& object) const { return object.activeInHierarchy(); }
    bool Shown(const Ref<PushButton>& button) const { return button && Shown(button->GetObject()); }

    Engine engine;
    AudioSystem audio;
    std::unique_ptr<RenderSystem> render;
    Input input;
    InputTestDriver driver;
    StagingContent content;
    LocalisationTable words;
    LocalizedText::Lookup previousLookup;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    GameManager* game = nullptr;
    BackgroundManager* background = nullptr;
    Grid* grid = nullptr;
    TopBarsStandIn* bars = nullptr;
    Object* canvas = nullptr;
    MainSceneUIManager* uiManager = nullptr;
    HubStandIn* hub = nullptr;
    VaultStandIn* vault = nullptr;
    CharacterShowcasePanel* showcase = nullptr;
    RewardClaimPopup* rewardPopup = nullptr;

private:
    void LoadCatalogs()
    {
        CatalogReport report;
        const auto catalogs = ContentFolder::Path() / "backend" / "catalogs";
        const auto characters = LoadCatalogFile(catalogs / "Characters.json", report);
        const auto items = LoadCatalogFile(catalogs / "Items.json", report);
        ASSERT_TRUE(characters && items);
        catalog->OnGetCharacterCatalog(*characters);
        catalog->OnGetItemCatalog(*items);
    }
};

} // namespace ostrel::testing
