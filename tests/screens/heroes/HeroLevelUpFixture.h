// The hero panel's level-up and ascension tabs on the main scene of the hero screens, against the
// real backend stand-in on a temporary data folder: the shipped catalogs and title data with a
// starting account rich enough to level heroes (Kops and Brutos Rare, Zhang Legendary, Brutos
// with two spare tokens), logged in through the game's own client before each test.
#pragma once

#include "tests/screens/heroes/HeroScreenFixture.h"

#include "engine/json/JsonProblems.h"
#include "engine/json/JsonText.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/ProcessingPopup.h"
#include "framework/ProcessingPopupBuilder.h"
#include "progression/online/BackendManager.h"
#include "progression/online/PlayerProfileBackend.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "tests/support/BackendContentWriter.h"
#include "tests/support/TempDataDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ostrel::testing
{

class HeroLevelUpFixture : public HeroScreenFixture
{
protected:
    // 2030-06-01 UTC, in milliseconds.
    static constexpr std::int64_t kNow = 1'906'502'400'000;
    static constexpr int kStartSC = 100'000;
    static constexpr int kStartHE = 2'000;
    static constexpr std::uint32_t kAnswerFrames = 20;

    explicit HeroLevelUpFixture(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroScreenFixture(std::move(backend))
    {
        StartBackend();
        BuildHeroPanel();
        BackendManager::Initialise("");
        EXPECT_TRUE(RunUntil([] { return BackendManager::isInitialised(); })) << "the account did not load";
    }

    ~HeroLevelUpFixture() override
    {
        // Quitting hides the tabs, which send what they still gather: the client is still there.
        engine.Quit();
        engine.inputPhase.Remove(m_pumpToken);
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        Platform::UseStandIns();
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
    void Settle()
    {
        RunUntil(
            [this]
            {
                return m_transport->PendingCount() == 0 && equipment->levelUpRequestTimer() < 0.0f &&
                       !equipment->isRequestInFlight();
            });
        driver.AdvanceFrames(1);
    }

    // Levels a hero on the server through the game's client, as a player did before the test.
    void LevelOnServer(const std::string& heroId, int targetLevel)
    {
        bool answered = false;
        PlayerProfileBackend::IncreaseCharacterLevel(heroId, targetLevel, [&](bool) { answered = true; });
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        profile->UpdateCharacterLists();
        ASSERT_EQ(Hero(heroId).level, targetLevel);
    }

    // The account as the server holds it: the mirror emptied and loaded again.
    void ReloadAccount()
    {
        const std::string playerId = BackendManager::playerID();
        profile->ResetPlayerProfile();
        BackendManager::Initialise(playerId);
        EXPECT_TRUE(RunUntil([] { return BackendManager::isInitialised(); }));
        Settle();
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
    int Balance(const std::string& code) const
    {
        return profile->currencies.contains(code) ? profile->currencies.at(code) : 0;
    }
    OstrelHelper::LevelUpCostSettings CostSettings() const
    {
        return {catalog->heroLevelUpCostSC_base, catalog->heroLevelUpCostSC_coeff,
                catalog->heroLevelUpCostHE_base, catalog->heroLevelUpCostHE_coeff};
    }
    // Server functions sent so far, by name.
    int Sent(const std::string& function) const
    {
        const auto found = m_functionsSent.find(function);
        return found == m_functionsSent.end() ? 0 : found->second;
    }
    // Refuses every later call of the server function `function` as the rules would.
    void RefuseFunction(const std::string& function) { m_refused = function; }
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
    // Draws the scene as it stands into `file` (in the working folder, build/ under ctest) and
    // checks that a whole screen was written.
    void SavePicture(const std::string& file)
    {
        IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *engine.FindFirstOfType<Camera>());
        driver.AdvanceFrames(10);
        const std::string path = (std::filesystem::current_path() / file).string();
        ASSERT_TRUE(render->backend().SaveScreenshot(path));
        std::string error;
        const auto image = LoadPng(path, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
    }

    TempDataDir dataDir;
    HeroPanel* heroPanel = nullptr;
    HeroEquipmentPanel* equipment = nullptr;
    HeroAscensionPanel* ascension = nullptr;
    LevelUpConfirmPopup* levelUpPopup = nullptr;
    AscensionConfirmPopup* ascensionPopup = nullptr;

private:
    void StartBackend()
    {
        const std::filesystem::path content = dataDir.path() / "content";
        std::filesystem::copy(ContentFolder::Path() / "backend", content,
                              std::filesystem::copy_options::recursive);
        JsonProblems problems;
        auto rules = JsonText::ReadFile(content / "server-rules.json", "server-rules.json", problems);
        ASSERT_TRUE(rules);
        (*rules)["initialAccount"]["currencies"] = {
            {"SC", kStartSC}, {"HC", 100}, {"HE", kStartHE}, {"QP", 0}};
        (*rules)["initialAccount"]["grants"] = {"Character:Kops:1", "Character:Brutos:3",
                                                "Character:Zhang:1"};
        WriteFile(content / "server-rules.json", rules->dump());

        std::string error;
        m_service = BackendService::Open(
            {dataDir.path(), content, [] { return kNow; }, ServerHelpers::SeededRandom(3)}, error);
        ASSERT_TRUE(m_service) << error;
        m_transport = std::make_unique<InProcessTransport>(*m_service);
        m_transport->SetFailure(
            [this](const BackendRequest& request) -> std::optional<BackendError>
            {
                const std::string function = request.argument.value("FunctionName", std::string());
                if (function.empty())
                    return std::nullopt;
                ++m_functionsSent[function];
                if (function != m_refused)
                    return std::nullopt;
                return BackendError{BackendError::Code::Refused, "refused by the test"};
            });
        // A server function's answer comes a third of a second later, so a test sees it in flight.
        m_transport->SetLatency([](const BackendRequest& request) -> std::uint32_t
                                { return request.argument.contains("FunctionName") ? kAnswerFrames : 1; });
        BackendManager::Reset();
        BackendManager::SetTransport(m_transport.get());
        Platform::Use(std::make_unique<FixedDeviceId>("device-hero-levelup"));
        ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
        m_pumpToken = engine.inputPhase.Add([this] { BackendManager::Update(++m_frame); });
    }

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
        // Popups draw over the panels, the busy indicator over everything.
        levelUpPopup->GetObject().SetAsLastSibling();
        ascensionPopup->GetObject().SetAsLastSibling();
        ProcessingPopup& busy = ProcessingPopupBuilder::Build(*canvas);
        std::vector<Ref<AUIPanel>> panels = uiManager->m_panels;
        std::vector<Ref<AUIPopup>> popups = uiManager->m_popups;
        panels.emplace_back(heroPanel);
        popups.emplace_back(levelUpPopup);
        popups.emplace_back(ascensionPopup);
        engine.Destroy(uiManager);
        uiManager = canvas->AddComponent<MainSceneUIManager>();
        uiManager->m_panels = panels;
        uiManager->m_popups = popups;
        uiManager->m_processingPopup = &busy;
        heroPanel->m_topBars = Ref<ATopBars>(bars, bars);
        // The tabs' hero model and its faction backdrop stand in the world behind the canvas; the
        // panel's own backdrop would hide them.
        heroPanel->GetObject().GetComponent<UiImage>()->color = UiTheme::kTouchArea;
    }

    std::unique_ptr<BackendService> m_service;
    std::unique_ptr<InProcessTransport> m_transport;
    std::map<std::string, int> m_functionsSent;
    std::string m_refused;
    std::uint64_t m_frame = 0;
    EventToken m_pumpToken = 0;
};

} // namespace ostrel::testing
