// A new player's whole game (consent, the tutorial, world one, the shop, the vault, the heroes'
// screens, offline earnings and settings), played on the real game headless against the backend
// stand-in with injected touches only: a list of steps, each played from where the one before left
// the game and naming the screen it must leave shown. Then the game quits and starts again on the
// same data folder; last, world two is won on the server (days of play) and a quest is claimed
// in world three. Shared by the playthrough test and its benchmark; header only.
#pragma once

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/PurchasingManagerDialog.h"
#include "combat/CombatManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/StoredDeviceId.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/FXManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "framework/SoundManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/AFKEarningPopup.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/GamePanel.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/QuestPopup.h"
#include "screens/campaign/SettingsPopup.h"
#include "screens/campaign/ShopCards.h"
#include "screens/campaign/ShopPanel.h"
#include "screens/campaign/TutoManager.h"
#include "screens/campaign/VaultPanel.h"
#include "screens/campaign/WinPanel.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/BenchCharacterCard.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroesPanel.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "services/backend/BackendService.h"
#include "services/backend/ServerHelpers.h"
#include "tests/screens/heroes/ScopedLocale.h"
#include "tests/support/TempDataDir.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace ostrel::playthrough
{

// 2027-01-15 08:00:00 UTC, a Friday.
inline constexpr std::uint32_t kStartTime = 1800000000;
inline constexpr std::uint32_t kEarningsAway = 3 * 3600;
// Twenty seconds of game time: far more than a screen change or a server answer takes.
inline constexpr int kFrameLimit = 1200;
// A fight's whole time at double speed and more.
inline constexpr int kFightFrames = 60 * 150;
// What a player takes to read a screen before touching it; longer than a button's cool-down.
inline constexpr int kReadingFrames = 90;
// The hero levelled through the step popup, and the one world one grants with spare tokens.
inline constexpr const char* kLevelledHero = "Kops";
inline constexpr const char* kAscendedHero = "Brutos";
inline constexpr int kGateLevel = 20;
// The stand-in's draws, the same on every run: the tutorial's hero pack brings a hero the account
// does not hold and leaves world one's last hero new.
inline constexpr const char* kBackendSeed = "1";

// One start of the game on the data folder of the environment, on a UTC clock set by hand (the
// stand-in follows it), with a player's hands on it. Ending it quits the game, which saves.
class GameStart
{
public:
    GameStart(std::unique_ptr<ARenderBackend> render, std::uint32_t utcNow)
        : m_run(Prepare(), std::move(render), std::make_unique<NullAudioBackend>(), {}, MakeClock(utcNow)),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // What a new process would not remember from this one.
    static void ForgetProcessState()
    {
        ApplicationManager::ResetStatics();
        BackendManager::Reset();
        AdsManager::Reset();
    }

    GameRun& run() { return m_run; }
    Engine& engine() { return m_run.engine(); }
    InputTestDriver& player() { return m_player; }
    ManualUtcClock& clock() { return *m_clock; }

    template <typename T>
    T* Find() const
    {
        return m_run.engine().FindFirstOfType<T>(true);
    }
    MainSceneUIManager* ui() const { return Find<MainSceneUIManager>(); }

private:
    std::unique_ptr<AUtcClock> MakeClock(std::uint32_t utcNow)
    {
        auto clock = std::make_unique<ManualUtcClock>(utcNow);
        m_clock = clock.get();
        return clock;
    }
    static CommandLine Prepare()
    {
        ForgetProcessState();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        if (line)
            GameRun::PrepareFolders(*line);
        return line.value_or(CommandLine{});
    }

    // Set while the run is built, so declared before it.
    ManualUtcClock* m_clock = nullptr;
    GameRun m_run;
    InputTestDriver m_player;
};

// What a restart must find again.
struct Progress
{
    std::map<std::string, int> balances;
    // Hero id to level and ascension.
    std::map<std::string, std::pair<int, int>> heroes;
    // Equipment instance id to its level and experience, and to its wearer.
    std::map<std::string, std::pair<int, int>> items;
    std::map<std::string, std::string> wearers;
    int world = 0;
    int level = 0;
    int tutoStepIndex = 0;
    float musicVolume = 0.0f;
    float sfxVolume = 0.0f;

    bool operator==(const Progress&) const = default;
    std::string Describe() const
    {
        std::ostringstream out;
        out << "world " << world << " level " << level << ", tutorial step " << tutoStepIndex << ", music "
            << musicVolume << ", sfx " << sfxVolume << ", balances";
        for (const auto& [code, amount] : balances)
            out << ' ' << code << '=' << amount;
        out << ", heroes";
        for (const auto& [id, hero] : heroes)
            out << ' ' << id << ':' << hero.first << '+' << hero.second;
        out << ", items";
        for (const auto& [id, item] : items)
            out << ' ' << id << ':' << item.first << '/' << item.second << '@' << wearers.at(id);
        return out.str();
    }
};

class Playthrough
{
public:
    // Makes the render backend of each start of the game.
    using RenderFactory = std::function<std::unique_ptr<ARenderBackend>()>;
    // The screen a step leaves shown: the UI manager's current panel, and its popup or the
    // consent popup over it (none for no popup).
    struct Screen
    {
        const std::type_info* panel = nullptr;
        const std::type_info* popup = nullptr;
    };
    struct Step
    {
        std::string name;
        // Plays the step; what went wrong, empty when it went as a player expects.
        std::function<std::string()> play;
        Screen expected;
    };

    explicit Playthrough(RenderFactory render) : m_render(std::move(render))
    {
        setenv("OSTRELFANE_BACKEND_SEED", kBackendSeed, 1);
        Start();
    }
    ~Playthrough()
    {
        m_game.reset();
        GameStart::ForgetProcessState();
        unsetenv("OSTRELFANE_BACKEND_SEED");
    }
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    GameStart& game() { return *m_game; }

    // The screen shown now, in the terms of `Screen`; the consent popup and the store's purchase
    // dialog count as popups.
    Screen Shown() const
    {
        const MainSceneUIManager* ui = m_game->ui();
        Screen shown;
        if (ui == nullptr)
            return shown;
        if (const AUIPanel* panel = ui->currentPanel(); panel && panel->GetObject().activeInHierarchy())
            shown.panel = &typeid(*panel);
        const PurchasingManagerDialog* store = m_game->Find<PurchasingManagerDialog>();
        if (const GDPRPopup* consent = m_game->Find<GDPRPopup>();
            consent && consent->GetObject().activeInHierarchy())
            shown.popup = &typeid(*consent);
        else if (store && store->dialog())
            shown.popup = &typeid(*store);
        else if (const AUIPopup* popup = ui->activePopup(); popup && popup->GetObject().activeInHierarchy())
            shown.popup = &typeid(*popup);
        return shown;
    }
    static bool Same(const Screen& a, const Screen& b)
    {
        const auto same = [](const std::type_info* x, const std::type_info* y)
        { return x == y || (x && y && *x == *y); };
        return same(a.panel, b.panel) && same(a.popup, b.popup);
    }
    static std::string Describe(const Screen& screen)
    {
        return std::string(screen.panel ? screen.panel->name() : "no panel") + " under " +
               (screen.popup ? screen.popup->name() : "no popup");
    }

    std::vector<Step> Steps()
    {
        std::vector<Step> steps = {
            {"consent", [this] { return Consent(); }, {&typeid(LoadingPanel), &typeid(GDPRPopup)}},
            {"first-run-popup",
             [this] { return FirstRun(); },
             {&typeid(LoadingPanel), &typeid(ConfirmBetaPopup)}},
            {"loading", [this] { return Loading(); }, {&typeid(LoadingPanel), nullptr}},
            {"hub", [this] { return EnterHub(); }, {&typeid(CampaignPanel), nullptr}},
        };
        AddWorldOne(steps);
        const std::vector<Step> rest = {
            {"shop",
             [this] { return Tap("ShopTab", [this] { return InPanel<ShopPanel>(); }); },
             {&typeid(ShopPanel), nullptr}},
            {"shop-free-reward",
             [this] { return ClaimFreeReward(); },
             {&typeid(ShopPanel), &typeid(RewardClaimPopup)}},
            {"store-purchase-dialog",
             [this] { return AskStarterPack(); },
             {&typeid(ShopPanel), &typeid(PurchasingManagerDialog)}},
            {"store-purchase-granted",
             [this] { return BuyStarterPack(); },
             {&typeid(ShopPanel), &typeid(RewardClaimPopup)}},
            {"vault", [this] { return OpenVault(); }, {&typeid(VaultPanel), nullptr}},
            {"vault-item-pack-cards", [this] { return OpenFreePack(); }, {&typeid(VaultPanel), nullptr}},
            {"vault-item-pack-collected", [this] { return CollectPack(); }, {&typeid(VaultPanel), nullptr}},
            {"hub-again",
             [this] { return Tap("CampaignTab", [this] { return InHub(); }); },
             {&typeid(CampaignPanel), nullptr}},
            {"earnings-after-three-hours",
             [this] { return OpenEarnings(); },
             {&typeid(CampaignPanel), &typeid(AFKEarningPopup)}},
            {"earnings-collected", [this] { return CollectEarnings(); }, {&typeid(CampaignPanel), nullptr}},
            {"heroes",
             [this] { return Tap("HeroesTab", [this] { return InPanel<HeroesPanel>(); }); },
             {&typeid(HeroesPanel), nullptr}},
            {"hero-levelled-to-the-gate", [this] { return LevelToGate(); }, {&typeid(HeroPanel), nullptr}},
            {"level-step-popup",
             [this] { return Tap("LevelUpStep", [this] { return PopupIs<LevelUpConfirmPopup>(); }); },
             {&typeid(HeroPanel), &typeid(LevelUpConfirmPopup)}},
            {"hero-past-the-gate", [this] { return ConfirmStep(); }, {&typeid(HeroPanel), nullptr}},
            {"auto-equipped", [this] { return AutoEquip(); }, {&typeid(HeroPanel), nullptr}},
            {"item-popup", [this] { return OpenWornItem(); }, {&typeid(HeroPanel), &typeid(ItemShowPopup)}},
            {"item-upgrade-picked",
             [this] { return PickScrap(); },
             {&typeid(HeroPanel), &typeid(ItemShowPopup)}},
            {"item-upgraded",
             [this] { return ConfirmUpgrade(); },
             {&typeid(HeroPanel), &typeid(ItemShowPopup)}},
            {"ascension-tab", [this] { return OpenAscension(); }, {&typeid(HeroPanel), nullptr}},
            {"ascension-popup",
             [this] { return Tap("Ascend", [this] { return PopupIs<AscensionConfirmPopup>(); }); },
             {&typeid(HeroPanel), &typeid(AscensionConfirmPopup)}},
            {"ascended", [this] { return ConfirmAscension(); }, {&typeid(HeroPanel), nullptr}},
            {"back-to-the-hub", [this] { return BackToHub(); }, {&typeid(CampaignPanel), nullptr}},
            {"settings",
             [this] { return Tap("Avatar", [this] { return PopupIs<SettingsPopup>(); }); },
             {&typeid(CampaignPanel), &typeid(SettingsPopup)}},
            {"music-volume-lowered",
             [this] { return LowerMusic(); },
             {&typeid(CampaignPanel), &typeid(SettingsPopup)}},
            {"settings-closed",
             [this] { return Tap("CloseSettings", [this] { return NoPopup(); }); },
             {&typeid(CampaignPanel), nullptr}},
            {"restart-loading", [this] { return Restart(); }, {&typeid(LoadingPanel), nullptr}},
            {"restart-hub", [this] { return ResumeInHub(); }, {&typeid(CampaignPanel), nullptr}},
            {"world2-won-on-the-server",
             [this] { return WinWorldTwoOnTheServer(); },
             {&typeid(LoadingPanel), nullptr}},
            {"world3-hub-store-offer",
             [this] { return Tap("TouchArea", [this] { return PopupIs<IAPFocusPopup>(); }); },
             {&typeid(CampaignPanel), &typeid(IAPFocusPopup)}},
            {"world3-hub", [this] { return CloseOfferInWorldThree(); }, {&typeid(CampaignPanel), nullptr}},
            {"quests",
             [this] { return Tap("Quests", [this] { return PopupIs<QuestPopup>(); }); },
             {&typeid(CampaignPanel), &typeid(QuestPopup)}},
            {"quest-claimed", [this] { return ClaimQuest(); }, {&typeid(CampaignPanel), &typeid(QuestPopup)}},
        };
        steps.insert(steps.end(), rest.begin(), rest.end());
        return steps;
    }

private:
    void Start()
    {
        m_game.reset();
        m_game = std::make_unique<GameStart>(m_render(), m_now);
    }

    // Steps frames until `done` holds; false when it still does not after `limit` frames.
    bool Advance(const std::function<bool()>& done, int limit = kFrameLimit)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
            m_game->player().AdvanceFrames(1);
        return done();
    }
    void Read() { m_game->player().AdvanceFrames(kReadingFrames); }
    // Reads the screen, taps the named node, then waits for `then`.
    std::string Tap(
        const std::string& node, const std::function<bool()>& then = [] { return true; })
    {
        Read();
        if (!m_game->player().ClickNode(node))
            return node + " does not show";
        if (!Advance(then))
            return "after " + node + " the game shows " + Describe(Shown());
        return {};
    }

    template <typename T>
    T* Find() const
    {
        return m_game->Find<T>();
    }
    static bool Shows(const Component* component)
    {
        return component != nullptr && component->GetObject().activeInHierarchy();
    }
    PlayerProfileManager& profile() const { return *PlayerProfileManager::Instance(); }
    MainSceneUIManager& ui() const { return *m_game->ui(); }
    bool Fading() const
    {
        const FXManager* fade = FXManager::Instance();
        return fade && fade->isFading();
    }
    template <typename Panel>
    bool InPanel() const
    {
        const AUIPanel* panel = ui().currentPanel();
        return dynamic_cast<const Panel*>(panel) != nullptr && Shows(panel) && !Fading();
    }
    template <typename Popup>
    bool PopupIs() const
    {
        const AUIPopup* popup = ui().activePopup();
        return dynamic_cast<const Popup*>(popup) != nullptr && Shows(popup);
    }
    bool NoPopup() const { return ui().activePopup() == nullptr && !ui().isProcessingPopupOpen(); }
    bool InHub() const { return InPanel<CampaignPanel>() && !Shows(Find<LoadingPanel>()) && NoPopup(); }
    bool Busy() const { return ui().isProcessingPopupOpen(); }
    bool Settled()
    {
        return Advance([this] { return !Busy(); }) && (Read(), true);
    }
    std::string LoadingTerm() const
    {
        const LoadingPanel* loading = Find<LoadingPanel>();
        return loading ? loading->m_loadingTextLocalisation->term() : "";
    }
    int Balance(const std::string& code) const
    {
        const auto& currencies = profile().currencies;
        return currencies.contains(code) ? currencies.at(code) : 0;
    }
    const PlayerCharacter* Hero(const std::string& id) const { return profile().GetCharacterData(id); }

    std::string Consent()
    {
        if (!Advance([this] { return Shows(Find<GDPRPopup>()); }))
            return "the consent popup does not show; loading says " + LoadingTerm();
        return {};
    }
    std::string FirstRun()
    {
        return Tap("Accept", [this] { return PopupIs<ConfirmBetaPopup>(); });
    }
    std::string Loading()
    {
        if (std::string error = Tap("Play", [this] { return NoPopup(); }); !error.empty())
            return error;
        if (!Advance([this] { return LoadingTerm() == LoadingPanel::kTouchToStartTerm; }))
            return "loading stays at " + LoadingTerm();
        return {};
    }
    std::string EnterHub()
    {
        if (std::string error = Tap("TouchArea", [this] { return InHub(); }); !error.empty())
            return error;
        // The top bars slide in.
        Read();
        return {};
    }

    // Each level of world one: team set-up, the fight, the win panel, the first level under the
    // tutorial's first phase and the rest of the tutorial between the second level's team set-up
    // and its fight; the last win's new hero shown, and back from world two's team set-up to the
    // hub.
    void AddWorldOne(std::vector<Step>& steps)
    {
        for (int level = 1; level <= kLevelsPerWorld; ++level)
        {
            const std::string prefix = "world1-level" + std::to_string(level) + "-";
            // The instructions the tutorial shows over the button each step taps, if any.
            const std::string setUpTerm = level == 1 ? "TUTO_P1_S1" : level == 2 ? "TUTO_P1_S3" : "";
            const std::string fightTerm = level == 1 ? "TUTO_P1_S2" : level == 2 ? "TUTO_P4_S3" : "";
            steps.push_back({prefix + "set-up",
                             [this, level, setUpTerm]
                             { return level == 1 ? OpenSetUp(setUpTerm) : Next(setUpTerm); },
                             {&typeid(PreGamePanel), nullptr}});
            if (level == 2)
                AddTutorial(steps);
            steps.push_back({prefix + "fight",
                             [this, fightTerm] { return Fight(fightTerm); },
                             {&typeid(GamePanel), nullptr}});
            steps.push_back({prefix + "win", [this] { return Win(); }, {&typeid(WinPanel), nullptr}});
        }
        steps.push_back({"world1-new-hero",
                         [this] { return ShowNewHero(); },
                         {&typeid(CharacterShowcasePanel), nullptr}});
        steps.push_back({"world2-set-up",
                         [this] { return Tap("Back", [this] { return InSetUp(); }); },
                         {&typeid(PreGamePanel), nullptr}});
        steps.push_back({"world2-hub", [this] { return LeaveSetUp(); }, {&typeid(CampaignPanel), nullptr}});
    }
    // The tutorial's phases after the first fight, as the veil and the hand lead: the hub, the free
    // hero pack in the vault, a level-up in the collection, then a second hero placed on the grid
    // in team set-up. The instruction each control is tapped under is checked first.
    void AddTutorial(std::vector<Step>& steps)
    {
        const std::vector<Step> tutorial = {
            {"tutorial-hub",
             [this] { return Tap("Back", [this] { return InHub(); }); },
             {&typeid(CampaignPanel), nullptr}},
            {"tutorial-vault",
             [this]
             { return FollowTutorial("TUTO_P2_S1", "VaultTab", [this] { return InPanel<VaultPanel>(); }); },
             {&typeid(VaultPanel), nullptr}},
            {"tutorial-hero-pack",
             [this]
             {
                 const VaultPanel& vault = *Find<VaultPanel>();
                 return FollowTutorial("TUTO_P2_S2", "HeroPacksOpen",
                                       [&vault] { return Shows(vault.m_vaultPanelPreview.Get()); });
             },
             {&typeid(VaultPanel), nullptr}},
            {"tutorial-hero-pack-cards",
             [this] { return TurnPack("TUTO_P2_S3"); },
             {&typeid(VaultPanel), nullptr}},
            {"tutorial-hero-pack-collected",
             [this] { return CollectPack(); },
             {&typeid(VaultPanel), nullptr}},
            {"tutorial-heroes",
             [this]
             { return FollowTutorial("TUTO_P3_S1", "HeroesTab", [this] { return InPanel<HeroesPanel>(); }); },
             {&typeid(HeroesPanel), nullptr}},
            {"tutorial-hero",
             [this]
             {
                 return FollowTutorial("TUTO_P3_S2", std::string("HeroCard_") + kLevelledHero,
                                       [this] { return InPanel<HeroPanel>(); });
             },
             {&typeid(HeroPanel), nullptr}},
            {"tutorial-level-up", [this] { return TutorialLevelUp(); }, {&typeid(HeroPanel), nullptr}},
            {"tutorial-back-to-the-hub", [this] { return BackToHub(); }, {&typeid(CampaignPanel), nullptr}},
            {"tutorial-set-up",
             [this] { return FollowTutorial("TUTO_P4_S1", "Start", [this] { return InSetUp(); }); },
             {&typeid(PreGamePanel), nullptr}},
            {"tutorial-squad-of-two", [this] { return PlaceNewcomer(); }, {&typeid(PreGamePanel), nullptr}},
        };
        steps.insert(steps.end(), tutorial.begin(), tutorial.end());
    }
    const TutoManager& tutorial() const { return *TutoManager::Instance(); }
    bool TutorialShows(const std::string& term) const
    {
        const TutoManager& shown = tutorial();
        return shown.m_tutoParent->activeInHierarchy() && shown.m_tutoInstruction->term() == term;
    }
    // Waits for the tutorial's instruction `term`, then taps the control it points at.
    std::string FollowTutorial(
        const std::string& term, const std::string& node,
        const std::function<bool()>& then = [] { return true; })
    {
        if (!Advance([&] { return TutorialShows(term); }))
            return "the tutorial does not show " + term + "; it shows " +
                   tutorial().m_tutoInstruction->term();
        return Tap(node, then);
    }
    // Touches the closed pack the tutorial shows, then turns all its cards.
    std::string TurnPack(const std::string& term)
    {
        const VaultPanel& vault = *Find<VaultPanel>();
        if (std::string error = FollowTutorial(term, "Booster", [&vault] { return vault.listensToCards(); });
            !error.empty())
            return error;
        return TurnCards();
    }
    std::string TutorialLevelUp()
    {
        const int level = Hero(kLevelledHero)->level;
        if (std::string error = FollowTutorial("TUTO_P3_S3", "LevelUp"); !error.empty())
            return error;
        if (!Advance([this, level] { return Hero(kLevelledHero)->level > level; }) || !Settled())
            return "the tutorial's level-up raises nothing";
        return {};
    }
    // The hero the pack brought, waiting on team set-up's bench: its card's tap places it.
    std::string PlaceNewcomer()
    {
        if (!Advance([this] { return TutorialShows("TUTO_P4_S2"); }))
            return "the tutorial does not point at the bench";
        std::string newcomer;
        for (const Ref<BenchCharacterCard>& card : Find<PreGamePanel>()->benchCards())
            if (card && card->draggingState() == BenchCharacterCard::DraggingState::Enabled)
                newcomer = card->GetObject().name();
        if (newcomer.empty())
            return "no hero waits on the bench";
        return Tap(newcomer, [this] { return TutorialShows("TUTO_P4_S3"); });
    }
    bool InSetUp() const { return InPanel<PreGamePanel>(); }
    // Waits for the tutorial's instruction `term` unless it is empty, then taps `node`.
    std::string TapUnder(const std::string& term, const std::string& node, const std::function<bool()>& then)
    {
        return term.empty() ? Tap(node, then) : FollowTutorial(term, node, then);
    }
    std::string OpenSetUp(const std::string& term)
    {
        return TapUnder(term, "Start", [this] { return InSetUp(); });
    }
    std::string Fight(const std::string& term = "")
    {
        if (std::string error = TapUnder(term, "FightButton",
                                         [this]
                                         {
                                             return InPanel<GamePanel>() &&
                                                    CombatManager::Instance()->GetCombatState() ==
                                                        ACombatManager::CombatState::Fighting;
                                         });
            !error.empty())
            return error;
        // Auto-play and double speed, chosen once, hold in every later fight.
        GamePanel& panel = *Find<GamePanel>();
        for (AutoToggleButton* toggle : {panel.m_autoToggle.Get(), panel.m_x2Toggle.Get()})
            if (!toggle->IsOn())
                if (std::string error = Tap(toggle->GetObject().name()); !error.empty())
                    return error;
        m_game->player().AdvanceFrames(60 * 3);
        return {};
    }
    std::string Win()
    {
        WinPanel& win = *Find<WinPanel>();
        for (int attempt = 0; attempt < kFightAttempts; ++attempt)
        {
            if (!Advance([&] { return (InPanel<WinPanel>() && win.answered()) || InPanel<LosePopup>(); },
                         kFightFrames))
                return "the fight does not end; the game shows " + Describe(Shown());
            if (InPanel<WinPanel>())
            {
                Read();
                return {};
            }
            // A lost fight is played again from team set-up.
            if (std::string error = Tap("LoseRetry", [this] { return InSetUp(); }); !error.empty())
                return error;
            if (std::string error = Fight(); !error.empty())
                return error;
        }
        return "the fight is lost " + std::to_string(kFightAttempts) + " times";
    }
    std::string Next(const std::string& term)
    {
        return TapUnder(term, "Next", [this] { return InSetUp(); });
    }
    std::string ShowNewHero()
    {
        if (Find<WinPanel>()->newCharacterUnlocked().empty())
            return "world one's last level grants no hero";
        return Tap("Next", [this] { return InPanel<CharacterShowcasePanel>(); });
    }
    std::string LeaveSetUp()
    {
        if (profile().currentWorld != 1 || profile().currentLevel != 0)
            return "team set-up is not on world two's first level";
        return Tap("Back", [this] { return InHub(); });
    }

    // The hero's card, then the several-levels button until the first gate.
    std::string LevelToGate()
    {
        if (std::string error =
                Tap(std::string("HeroCard_") + kLevelledHero, [this] { return InPanel<HeroPanel>(); });
            !error.empty())
            return error;
        HeroEquipmentPanel& tab = *Find<HeroEquipmentPanel>();
        for (int tap = 0; tap < kGateLevel && Hero(kLevelledHero)->level < kGateLevel; ++tap)
        {
            const int before = Hero(kLevelledHero)->level;
            if (std::string error = Tap("LevelUpMax"); !error.empty())
                return error;
            if (!Advance([&]
                         { return !tab.isRequestInFlight() && tab.levelUpRequestTimer() < 0.0f && !Busy(); }))
                return "the level-up is not answered";
            if (Hero(kLevelledHero)->level == before)
                return "the several-levels button adds nothing with " + std::to_string(Balance("SC")) + " SC";
        }
        if (Hero(kLevelledHero)->level != kGateLevel)
            return std::string(kLevelledHero) + " is at level " + std::to_string(Hero(kLevelledHero)->level);
        Read();
        return {};
    }
    std::string ConfirmStep()
    {
        if (std::string error = Tap("ConfirmLevelUp", [this] { return NoPopup(); }); !error.empty())
            return error;
        if (!Settled() || Hero(kLevelledHero)->level != kGateLevel + 1)
            return "the step popup's confirmation leaves " + std::string(kLevelledHero) + " at level " +
                   std::to_string(Hero(kLevelledHero)->level) + " with " + std::to_string(Balance("SC")) +
                   " SC and " + std::to_string(Balance("HE")) + " HE";
        return {};
    }
    // The worn items' backend ids, in slot order (empty for a free slot).
    std::vector<std::string> WornItems() const
    {
        const PlayerCharacter& hero = *Hero(kLevelledHero);
        return {hero.weaponItemID, hero.headItemID, hero.chestItemID,
                hero.feetItemID,   hero.ringItemID, hero.artifactItemID};
    }
    const PlayerItem* Item(const std::string& backendId) const
    {
        const auto& items = profile().equipmentInventory;
        const auto found = items.find(backendId);
        return found == items.end() ? nullptr : &found->second;
    }
    std::string AutoEquip()
    {
        if (std::string error = Tap("AutoEquip"); !error.empty())
            return error;
        if (!Settled())
            return "the auto-equip is not answered";
        for (std::size_t slot = 0; slot < WornItems().size(); ++slot)
            if (!WornItems()[slot].empty())
            {
                m_upgradedSlot = slot;
                return {};
            }
        return std::string(kLevelledHero) + " wears nothing after the auto-equip";
    }
    // The first worn item's slot opens its popup.
    std::string OpenWornItem()
    {
        return Tap("EquipmentSlot" + std::to_string(m_upgradedSlot),
                   [this] { return PopupIs<ItemShowPopup>(); });
    }
    // The upgrade view, and its automatic pick of the items to melt into the worn one.
    std::string PickScrap()
    {
        const ItemShowPopup& popup = *Find<ItemShowPopup>();
        if (std::string error =
                Tap("UpgradeItem",
                    [&popup] { return popup.itemShowState() == ItemShowPopup::ItemShowState::Upgrading; });
            !error.empty())
            return error;
        if (popup.scrapItemList().empty())
            return "no item can be melted into the worn one";
        if (std::string error = Tap("AutoSelectScrap", [&popup] { return popup.UpgradeExperience() > 0; });
            !error.empty())
            return error;
        return {};
    }
    std::string ConfirmUpgrade()
    {
        const std::string item = WornItems()[m_upgradedSlot];
        const int xp = Item(item)->xp;
        const int level = Item(item)->level;
        if (std::string error = Tap("ConfirmUpgrade"); !error.empty())
            return error;
        if (!Settled() || Item(item) == nullptr || (Item(item)->xp <= xp && Item(item)->level <= level))
            return "the upgrade does not raise the worn item";
        return {};
    }

    // Back to the collection, the ascended hero's card and its ascension tab.
    std::string OpenAscension()
    {
        if (std::string error = Tap("CloseItemPopup", [this] { return NoPopup(); }); !error.empty())
            return error;
        if (std::string error = Tap("Back", [this] { return InPanel<HeroesPanel>(); }); !error.empty())
            return error;
        if (std::string error =
                Tap(std::string("HeroCard_") + kAscendedHero, [this] { return InPanel<HeroPanel>(); });
            !error.empty())
            return error;
        return Tap("AscensionTab", [this] { return Shows(Find<HeroAscensionPanel>()); });
    }
    std::string ConfirmAscension()
    {
        const int before = Hero(kAscendedHero)->ascensionLevel;
        if (std::string error = Tap("ConfirmAscension", [this] { return NoPopup(); }); !error.empty())
            return error;
        if (!Settled() || Hero(kAscendedHero)->ascensionLevel != before + 1)
            return std::string(kAscendedHero) + " is not ascended";
        return {};
    }

    // Drags the shop's list until the node `name` shows inside its view; false when it cannot.
    bool ScrollShopTo(const std::string& name)
    {
        const float middle = 0.5f * (kShopViewTop + kShopViewBottom);
        for (int drag = 0; drag < kShopDrags; ++drag)
        {
            const std::optional<Vec2> point = Canvas::FindNodeInputPoint(m_game->engine(), name);
            if (!point)
                return false;
            if (point->y >= kShopViewTop && point->y <= kShopViewBottom)
                return true;
            const float step = std::clamp(middle - point->y, -kShopDragLength, kShopDragLength);
            m_game->player().Drag({kShopDragX, middle}, {kShopDragX, middle + step}, 30);
            m_game->player().AdvanceFrames(60);
        }
        return false;
    }
    // Taps a shop card's button after scrolling to it; the step's error when it does not show.
    std::string TapShopButton(const std::string& name, const std::function<bool()>& then)
    {
        if (!ScrollShopTo(name))
            return name + " cannot be scrolled into view";
        return Tap(name, then);
    }
    bool RewardsShown() const { return PopupIs<RewardClaimPopup>() && !Busy(); }
    std::string ClaimFreeReward()
    {
        const ShopPanel& shop = *Find<ShopPanel>();
        if (shop.freeShopCards().empty())
            return "the shop shows no free reward";
        const int gems = Balance("HC");
        const std::string button = shop.freeShopCards().front()->m_button->GetObject().name();
        if (std::string error = TapShopButton(button, [this] { return RewardsShown(); }); !error.empty())
            return error;
        if (Balance("HC") <= gems)
            return "the free reward brings no gems";
        return {};
    }
    ShopCard* StarterPack() const
    {
        for (const Ref<ShopCard>& card : Find<ShopPanel>()->shopCards())
            if (card && card->m_productID == CampaignPanel::kStarterPackOffer)
                return card.Get();
        return nullptr;
    }
    // The reward list closed, then the starter pack's buy button up to the store's question.
    std::string AskStarterPack()
    {
        if (std::string error = Tap("Close", [this] { return NoPopup(); }); !error.empty())
            return error;
        const ShopCard* starter = StarterPack();
        if (starter == nullptr || starter->soldOut())
            return "the shop offers no starter pack";
        const PurchasingManagerDialog& store = *Find<PurchasingManagerDialog>();
        if (std::string error = TapShopButton(starter->m_button->GetObject().name(),
                                              [&store] { return store.dialog() != nullptr; });
            !error.empty())
            return error;
        // Named as the shop names it, not by its store id.
        const Object* name = store.dialog()->FindChild(PurchasingManagerDialog::kProductName);
        const Text* shown = name ? name->GetComponent<Text>() : nullptr;
        if (shown == nullptr || shown->text() != "Starter pack")
            return "the store names the starter pack \"" + (shown ? shown->text() : std::string()) + "\"";
        return {};
    }
    std::string BuyStarterPack()
    {
        const int gems = Balance("HC");
        if (std::string error = Tap(PurchasingManagerDialog::kBuyButton, [this] { return RewardsShown(); });
            !error.empty())
            return error;
        if (Balance("HC") <= gems || !StarterPack()->soldOut())
            return "the starter pack is not granted";
        return {};
    }
    // The reward list closed, then the Vault tab.
    std::string OpenVault()
    {
        if (std::string error = Tap("Close", [this] { return NoPopup(); }); !error.empty())
            return error;
        return Tap("VaultTab", [this] { return InPanel<VaultPanel>(); });
    }
    // The item pack the starter pack brought, free on its timer: its button, the closed pack's
    // touch, all its cards turned.
    std::string OpenFreePack()
    {
        const VaultPanel& vault = *Find<VaultPanel>();
        if (std::string error =
                Tap("ItemPacksOpen", [&vault] { return Shows(vault.m_vaultPanelPreview.Get()); });
            !error.empty())
            return error;
        if (std::string error = Tap("VaultPanelPreview", [&vault] { return vault.listensToCards(); });
            !error.empty())
            return error;
        if (vault.isCharacterPack())
            return "the item pack's button opened a hero pack";
        return TurnCards();
    }
    // Open all on the pack's cards, up to every card turned and the collect button shown.
    std::string TurnCards()
    {
        const VaultPanel& vault = *Find<VaultPanel>();
        const auto turned = [&vault]
        {
            return Shows(vault.m_collectButton.Get()) &&
                   std::none_of(vault.m_vaultRewards.begin(), vault.m_vaultRewards.end(),
                                [](const Ref<VaultReward>& card) { return card && card->isTurning(); });
        };
        if (std::string error = Tap("OpenAll", turned); !error.empty())
            return error;
        Read();
        return {};
    }
    std::string CollectPack()
    {
        const VaultPanel& vault = *Find<VaultPanel>();
        return Tap("Collect", [&vault] { return vault.m_vaultMenuCanvasGroup->alpha() == 1.0f; });
    }

    std::string BackToHub()
    {
        if (std::string error = Tap("Back", [this] { return InPanel<HeroesPanel>(); }); !error.empty())
            return error;
        return Tap("CampaignTab", [this] { return InHub(); });
    }

    // The fights counted a battle quest: its claim button, then the reward list closed.
    std::string ClaimQuest()
    {
        const int questPoints = Balance("QP");
        if (std::string error = Tap("ClaimStartBattle"); !error.empty())
            return error;
        if (!Settled() || Balance("QP") <= questPoints)
            return "the quest's claim brings no quest points";
        return {};
    }
    std::string OpenEarnings()
    {
        m_now += kEarningsAway;
        m_game->clock().Set(m_now);
        return Tap("Chest", [this] { return PopupIs<AFKEarningPopup>(); });
    }
    std::string CollectEarnings()
    {
        const int gold = Balance("SC");
        if (std::string error = Tap("CollectEarning"); !error.empty())
            return error;
        if (!Settled() || Balance("SC") <= gold)
            return "three hours away earn no gold";
        if (!Advance([this] { return NoPopup(); }))
            return "the earnings popup stays";
        return {};
    }
    // A drag from the music slider's middle to its left quarter.
    std::string LowerMusic()
    {
        Read();
        const std::optional<Vec2> slider = Canvas::FindNodeInputPoint(m_game->engine(), "MusicSlider");
        if (!slider)
            return "the music slider does not show";
        m_game->player().Drag(*slider, *slider - Vec2{55.0f, 0.0f});
        Read();
        if (SoundManager::Instance()->settingsInfo->Settings.MusicVolume > 0.5f)
            return "the drag leaves the music volume at " +
                   std::to_string(SoundManager::Instance()->settingsInfo->Settings.MusicVolume);
        return {};
    }

    Progress ReadProgress() const
    {
        Progress progress;
        progress.balances = {profile().currencies.begin(), profile().currencies.end()};
        for (const auto& owned : profile().sortedUnlockedCharacterList)
            if (const PlayerCharacter* hero = Hero(owned.id))
                progress.heroes[owned.id] = {hero->level, hero->ascensionLevel};
        for (const auto& [id, item] : profile().equipmentInventory)
        {
            progress.items[id] = {item.level, item.xp};
            progress.wearers[id] = item.equipedCharacterID;
        }
        progress.world = profile().currentWorld;
        progress.level = profile().currentLevel;
        progress.tutoStepIndex = profile().tutoStepIndex;
        const SoundManagerSettings& sound = SoundManager::Instance()->settingsInfo->Settings;
        progress.musicVolume = sound.MusicVolume;
        progress.sfxVolume = sound.SfxVolume;
        return progress;
    }
    // Quits the game (it saves) and starts it again on the same folder and clock.
    std::string Restart()
    {
        m_beforeRestart = ReadProgress();
        return StartAgain();
    }
    // Starts the game on the same folder and clock, up to the loading's touch.
    std::string StartAgain()
    {
        Start();
        if (!Advance([this] { return LoadingTerm() == LoadingPanel::kTouchToStartTerm; }))
            return "the new start's loading stays at " + LoadingTerm() + " under " + Describe(Shown());
        return {};
    }
    std::string ResumeInHub()
    {
        if (std::string error = EnterHub(); !error.empty())
            return error;
        const Progress after = ReadProgress();
        if (!tutorial().done() || tutorial().m_tutoParent->activeInHierarchy())
            return "the tutorial starts again at phase " + std::to_string(tutorial().currentTutorialPhase());
        if (!(after == m_beforeRestart))
            return "before the restart: " + m_beforeRestart.Describe() + "\nafter it: " + after.Describe();
        return {};
    }

    // World two takes days of play (the balance run), more than a test can play, and the quests
    // open from world three. So the account wins it on the server while the game is closed, as
    // if fought on another device: for each level a battle started, then the level completed, on
    // the stand-in's database in the data folder, at the game's time. Then the game starts again.
    std::string WinWorldTwoOnTheServer()
    {
        m_game.reset();
        std::string error;
        std::unique_ptr<BackendService> server =
            BackendService::Open({DataFolder::Path(),
                                  ContentFolder::Path() / "backend",
                                  [now = m_now] { return std::int64_t{now} * 1000; },
                                  ServerHelpers::SeededRandom(1),
                                  {}},
                                 error);
        if (!server)
            return "the stand-in does not open: " + error;
        const BackendAnswer login = server->Handle(
            {BackendRequestName::LoginWithCustomId,
             {{"CustomId", StoredDeviceId(DataFolder::Path()).UniqueId()}, {"CreateAccount", false}}});
        if (!login.IsSuccess())
            return "the account does not log in: " + login.Error().report;
        const std::string ticket = login.Result()["SessionTicket"].get<std::string>();
        const auto call = [&](const char* function, const nlohmann::json& parameter)
        {
            const BackendAnswer answer =
                server->Handle({BackendRequestName::ExecuteFunction,
                                {{"FunctionName", function}, {"FunctionParameter", parameter}},
                                ticket});
            return answer.IsSuccess() && !answer.Result().contains("Error");
        };
        for (int level = 0; level < kLevelsPerWorld; ++level)
            if (!call("increaseQuestCounter", {{"questIndex", static_cast<int>(QuestType::StartBattle)}}) ||
                !call("completedLevel", nlohmann::json::object()))
                return "the server refuses world two's level " + std::to_string(level + 1);
        server->EndSession(ticket);
        server.reset();
        return StartAgain();
    }
    // From world three on, the hub shows a store offer now and then.
    std::string CloseOfferInWorldThree()
    {
        if (std::string error = Tap("OfferClose", [this] { return InHub(); }); !error.empty())
            return error;
        if (profile().currentWorld != 2 || profile().currentLevel != 0)
            return "the hub is at world " + std::to_string(profile().currentWorld + 1) + " level " +
                   std::to_string(profile().currentLevel + 1);
        return {};
    }

    static constexpr int kLevelsPerWorld = 5;
    // The shop list's view in input coordinates (y down), a margin inside its edges; drags start
    // on the cards' left side, away from their buttons.
    static constexpr float kShopViewTop = 230.0f;
    static constexpr float kShopViewBottom = 810.0f;
    static constexpr float kShopDragX = 60.0f;
    static constexpr float kShopDragLength = 250.0f;
    static constexpr int kShopDrags = 30;
    static constexpr int kFightAttempts = 3;

    // The scoped environment outlives every start: a player in Britain, asked for consent.
    testing::ScopedLocale m_locale{"en_GB.UTF-8"};
    testing::TempDataDir m_data;
    RenderFactory m_render;
    std::uint32_t m_now = kStartTime;
    std::unique_ptr<GameStart> m_game;
    Progress m_beforeRestart;
    std::size_t m_upgradedSlot = 0;
};

} // namespace ostrel::playthrough
