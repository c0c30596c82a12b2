// The hero panel's level-up and ascension tabs on the main scene of the hero screens, against the
// real backend stand-in on a temporary data folder: a starting account rich enough to level heroes
// (Kops and Brutos Rare, Zhang Legendary, Brutos with two spare tokens), logged in through the
// game's own client before each test; a server function's answer comes a third of a second late.
#pragma once

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/ProcessingPopup.h"
#include "framework/ProcessingPopupBuilder.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "tests/screens/heroes/HeroBackendFixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ostrel::testing
{

class HeroLevelUpFixture : public HeroBackendFixture
{
protected:
    static constexpr int kStartSC = 100'000;
    static constexpr int kStartHE = 2'000;
    static constexpr std::uint32_t kAnswerFrames = 20;

    explicit HeroLevelUpFixture(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroBackendFixture(std::move(backend))
    {
        BuildHeroPanel();
        StartAccount({{"SC", kStartSC}, {"HC", 100}, {"HE", kStartHE}, {"QP", 0}},
                     {"Character:Kops:1", "Character:Brutos:3", "Character:Zhang:1"});
        transport->SetLatency(
            [](const BackendRequest& request) -> std::uint32_t
            { return request.name == BackendRequestName::ExecuteFunction ? kAnswerFrames : 1; });
    }

    ~HeroLevelUpFixture() override
    {
        // Quitting hides the tabs, which send what they still gather: the client is still there.
        engine.Quit();
    }

    // Steps frames until `done` holds (at most ten seconds of game time).
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 600 && !done(); ++frame)
            driver.AdvanceFrames(1);
        return done();
    }
    // Steps frames until the equipment tab has sent what it gathered and every request sent is
    // answered.
    void SettleLevelUp()
    {
        RunUntil(
            [this]
            {
                return transport->PendingCount() == 0 && equipment->levelUpRequestTimer() < 0.0f &&
                       !equipment->isRequestInFlight();
            });
        driver.AdvanceFrames(1);
    }

    // The account as the server holds it: the client started afresh (the login's subscriptions
    // dropped with it) and the mirror emptied and loaded again.
    void ReloadAccount()
    {
        const std::string playerId = BackendManager::playerID();
        BackendManager::Reset();
        profile->ResetPlayerProfile();
        BackendManager::Initialise(playerId);
        EXPECT_TRUE(RunUntil([] { return BackendManager::isInitialised(); }));
        SettleLevelUp();
    }

    // Opens the hero panel from the hub on `heroId` and `tab`, as the collection does.
    void OpenHero(const std::string& heroId,
                  HeroPanel::HeroPanelType tab = HeroPanel::HeroPanelType::EquipmentPanel)
    {
        OpenHub();
        uiManager->OpenPanel(*heroPanel);
        heroPanel->Init(heroId, tab);
        driver.AdvanceFrames(2);
    }

    const PlayerCharacter& Hero(const std::string& heroId) const
    {
        const PlayerCharacter* hero = profile->GetCharacterData(heroId);
        EXPECT_NE(hero, nullptr) << heroId;
        static const PlayerCharacter none;
        return hero ? *hero : none;
    }
    OstrelHelper::LevelUpCostSettings CostSettings() const
    {
        return {catalog->heroLevelUpCostSC_base, catalog->heroLevelUpCostSC_coeff,
                catalog->heroLevelUpCostHE_base, catalog->heroLevelUpCostHE_coeff};
    }
    // Refuses every later call of the server function `function`.
    void RefuseFunction(const std::string& function)
    {
        refuse = [function](const BackendRequest& request)
        { return request.argument.value("FunctionName", std::string()) == function; };
    }
    bool Busy() const { return uiManager->isProcessingPopupOpen(); }

    // Taps the named button, then lets `frames` frames pass.
    void Tap(const std::string& button, int frames)
    {
        ASSERT_TRUE(driver.ClickNode(button)) << button;
        driver.AdvanceFrames(frames);
    }

    // The software renderer for a picture test; null, with the reason, where there is none.
    static std::unique_ptr<ARenderBackend> Offscreen(std::string& error)
    {
        return SdlOffscreenBackend::Create(UiTheme::kScreenSize, error);
    }

    HeroPanel* heroPanel = nullptr;
    HeroEquipmentPanel* equipment = nullptr;
    HeroAscensionPanel* ascension = nullptr;
    LevelUpConfirmPopup* levelUpPopup = nullptr;
    AscensionConfirmPopup* ascensionPopup = nullptr;

private:
    // The hero panel with its two tabs and their popups, under a UI manager that knows them (the
    // scene's manager is made again with them, as a scene lists its screens once).
    void BuildHeroPanel()
    {
        Engine::BuildScope build(engine);
        levelUpPopup = &LevelUpConfirmPopupBuilder::Build(*canvas);
        ascensionPopup = &AscensionConfirmPopupBuilder::Build(*canvas, content.assets);
        heroPanel = &HeroPanelBuilder::Build(
            *canvas, content.assets,
            {[this](Object& area, const GameAssets& assets) -> HeroSubPanel&
             { return *(equipment = &HeroEquipmentPanelBuilder::Build(area, assets, levelUpPopup)); },
             [this](Object& area, const GameAssets& assets) -> HeroSubPanel&
             { return *(ascension = &HeroAscensionPanelBuilder::Build(area, assets, ascensionPopup)); }});
        heroPanel->m_topBars = Ref<ATopBars>(bars, bars);
        // The tabs' hero model and its faction backdrop stand in the world behind the canvas; the
        // panel's own backdrop would hide them.
        heroPanel->GetObject().GetComponent<UiImage>()->color = UiTheme::kTouchArea;
        std::vector<Ref<AUIPanel>> panels = uiManager->m_panels;
        std::vector<Ref<AUIPopup>> popups = uiManager->m_popups;
        engine.Destroy(uiManager);
        panels.emplace_back(heroPanel);
        popups.insert(popups.end(), {levelUpPopup, ascensionPopup});
        uiManager = canvas->AddComponent<MainSceneUIManager>();
        uiManager->m_panels = panels;
        uiManager->m_popups = popups;
        uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(*canvas);
        // Popups draw over the panels, the busy indicator over everything.
        levelUpPopup->GetObject().SetAsLastSibling();
        ascensionPopup->GetObject().SetAsLastSibling();
        uiManager->m_processingPopup->GetObject().SetAsLastSibling();
    }
};

} // namespace ostrel::testing
