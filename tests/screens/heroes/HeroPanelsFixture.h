// The hero collection, the hero panel (its story tab, and either stand-ins for the equipment and
// ascension tabs that record what the panel asks of them or the game's own tabs) and the hero
// stat popup on the hero screens' main scene, against the backend stand-in; a money bar and a
// tutorial that record what they are asked, and the game's themes in the sound service.
#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/ProcessingPopupBuilder.h"
#include "framework/SoundManager.h"
#include "screens/heroes/AHeroesTutorial.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/CharacterStatsPopup.h"
#include "screens/heroes/CharacterStatsPopupBuilder.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/HeroStoryPanel.h"
#include "screens/heroes/HeroesPanel.h"
#include "screens/heroes/HeroesPanelBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "tests/screens/heroes/HeroBackendFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ostrel::testing
{

// A tab of the hero panel that writes down what the panel asks of it, in order: "init <hero>"
// and "flush" (a level-up request without force). With `busyOnFlush` a flush opens the busy
// indicator, as a tab sending a waiting batch does.
class RecordingTab final : public HeroSubPanel
{
public:
    void Init(const std::string& heroId) override { calls.push_back("init " + heroId); }
    void RequestLevelUp(bool force) override
    {
        calls.push_back(force ? "flush forced" : "flush");
        if (busyOnFlush && UIManager())
            UIManager()->OpenProcessingPopup("Connecting");
    }

    std::vector<std::string> calls;
    bool busyOnFlush = false;
};

// The money bar: whether it is shown and the last balances asked.
class MoneyBarStandIn final : public Component, public AMoneyTopBar
{
public:
    void SetVisible(bool shown) override { visible = shown; }
    void Init(const std::vector<std::string>& shown) override { currencies = shown; }

    bool visible = false;
    std::vector<std::string> currencies;
};

class TutorialStandIn final : public Component, public AHeroesTutorial
{
public:
    int tutoStepIndex() const override { return step; }

    int step = 0;
};

class HeroPanelsFixture : public HeroBackendFixture
{
protected:
    // Which equipment and ascension tabs the hero panel gets.
    enum class Tabs
    {
        Recording,
        Shipped,
    };

    explicit HeroPanelsFixture(std::unique_ptr<ARenderBackend> backend = nullptr, Tabs tabs = Tabs::Recording)
        : HeroBackendFixture(std::move(backend))
    {
        Engine::BuildScope build(engine);
        AddThemes();
        money = engine.CreateObject("MoneyBar")->AddComponent<MoneyBarStandIn>();
        tutorial = engine.CreateObject("Tutorial")->AddComponent<TutorialStandIn>();
        heroes = &HeroesPanelBuilder::Build(*canvas, content.assets);
        heroes->m_topBars = Ref<ATopBars>(bars, bars);
        heroes->m_moneyTopBar = Ref<AMoneyTopBar>(money, money);
        heroes->m_tutorial = Ref<AHeroesTutorial>(tutorial, tutorial);
        hero = &HeroPanelBuilder::Build(*canvas, content.assets,
                                        tabs == Tabs::Shipped ? ShippedTabs() : RecordingTabs());
        hero->m_topBars = Ref<ATopBars>(bars, bars);
        hero->m_moneyTopBar = Ref<AMoneyTopBar>(money, money);
        story = static_cast<HeroStoryPanel*>(hero->Tab(HeroPanel::HeroPanelType::StoryPanel));
        stats = &CharacterStatsPopupBuilder::Build(*canvas, content.assets);
        ReplaceUiManager();
    }

    // The collection opened over the hub, as its tab does, with its first frames run.
    void OpenHeroes()
    {
        OpenHub();
        uiManager->OpenPanel<HeroesPanel>();
        driver.AdvanceFrames(3);
    }

    // The hero panel on `heroId`'s `tab` over the collection, as a tap on the hero's card and
    // then on the tab's button would.
    void OpenHero(const std::string& heroId,
                  HeroPanel::HeroPanelType tab = HeroPanel::HeroPanelType::EquipmentPanel)
    {
        OpenHeroes();
        ASSERT_TRUE(driver.ClickNode("HeroCard_" + heroId));
        if (tab != HeroPanel::HeroPanelType::EquipmentPanel)
            hero->Init(heroId, tab);
        driver.AdvanceFrames(1);
    }

    bool ThemePlaying(const Ref<AudioSource>& theme) const { return theme && theme->isPlaying(); }

    MoneyBarStandIn* money = nullptr;
    TutorialStandIn* tutorial = nullptr;
    HeroesPanel* heroes = nullptr;
    HeroPanel* hero = nullptr;
    // With the recording tabs only.
    RecordingTab* equipment = nullptr;
    RecordingTab* ascension = nullptr;
    HeroStoryPanel* story = nullptr;
    CharacterStatsPopup* stats = nullptr;
    // With the shipped tabs only.
    LevelUpConfirmPopup* levelUpPopup = nullptr;
    AscensionConfirmPopup* ascensionPopup = nullptr;

private:
    HeroPanelBuilder::Tabs RecordingTabs()
    {
        return {[this](Object& area, const GameAssets&) -> HeroSubPanel&
                { return AddRecordingTab(area, equipment, HeroPanel::HeroPanelType::EquipmentPanel); },
                [this](Object& area, const GameAssets&) -> HeroSubPanel&
                { return AddRecordingTab(area, ascension, HeroPanel::HeroPanelType::AscensionPanel); }};
    }

    // The game's own tabs, with the popups they open.
    HeroPanelBuilder::Tabs ShippedTabs()
    {
        levelUpPopup = &LevelUpConfirmPopupBuilder::Build(*canvas);
        ascensionPopup = &AscensionConfirmPopupBuilder::Build(*canvas, content.assets);
        return {[this](Object& area, const GameAssets& assets) -> HeroSubPanel&
                { return HeroEquipmentPanelBuilder::Build(area, assets, levelUpPopup); },
                [this](Object& area, const GameAssets& assets) -> HeroSubPanel&
                { return HeroAscensionPanelBuilder::Build(area, assets, ascensionPopup); }};
    }

    static RecordingTab& AddRecordingTab(Object& area, RecordingTab*& slot, HeroPanel::HeroPanelType type)
    {
        Object& object = UiBuilder::AddBackdrop(area, "StandInTab", UiTheme::kTouchArea).GetObject();
        slot = object.AddComponent<RecordingTab>();
        slot->m_heroPanelType = type;
        return *slot;
    }

    // The scene's UI manager registers its screens when it is created: a new one takes the hero
    // screens' panels and popups with the fixture's.
    void ReplaceUiManager()
    {
        std::vector<Ref<AUIPanel>> panels = uiManager->m_panels;
        std::vector<Ref<AUIPopup>> popups = uiManager->m_popups;
        engine.Destroy(uiManager);
        panels.insert(panels.end(), {heroes, hero});
        popups.emplace_back(stats);
        for (AUIPopup* popup : std::initializer_list<AUIPopup*>{levelUpPopup, ascensionPopup})
            if (popup)
                popups.emplace_back(popup);
        uiManager = canvas->AddComponent<MainSceneUIManager>();
        uiManager->m_panels = panels;
        uiManager->m_popups = popups;
        uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(*canvas);
        // Popups are drawn over the panels, and the busy indicator over everything.
        for (const Ref<AUIPopup>& popup : popups)
            popup->GetObject().SetAsLastSibling();
        uiManager->m_processingPopup->GetObject().SetAsLastSibling();
    }

    void AddThemes()
    {
        auto* sounds = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
        sounds->settingsInfo.reset();
        sounds->SetLogWarnings(false);
        sounds->soundLibrairy = SoundLibrairyInfo{};
        for (const char* theme : {"Campaign Theme", "Menu Theme"})
        {
            SoundInfo sound;
            sound.name = theme;
            sound.track = SoundManagerTracks::Music;
            sound.clip = AudioClip::FromSamples(theme, 1000, 1, std::vector<float>(3000, 0.0f));
            sound.soundType = SoundInfo::Loop;
            sounds->soundLibrairy->allSounds.push_back(sound);
        }
    }
};

} // namespace ostrel::testing
