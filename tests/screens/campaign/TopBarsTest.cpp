// The top bars on the real game, started headless against the backend stand-in and played with
// injected touches: the money counters following a grant, the player level and its experience bar,
// the tab bar's screens and music, the vault badge and the hero-pack signal, the name redrawn on
// the backend's answer, and a picture of the hub with its bars.
#include "screens/campaign/TopBars.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputTestDriver.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/CatalogRecords.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/OptionsTopCanvas.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "staging/GameManager.h"
#include "tests/screens/campaign/TutorialDone.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

// Both render backends are created with this size, and the last test expects the saved picture to
// measure exactly 540 by 960.
constexpr Vec2 kCanvasSize{540.0f, 960.0f};
// Bounds each wait, so a condition that never comes true ends in a failed expectation instead of a
// hanging test.
constexpr int kFrameLimit = 1200;
// Longer than a button's cool-down and a counter's count.
constexpr int kSettleFrames = 90;
constexpr int kStartBattleQuest = static_cast<int>(QuestType::StartBattle);

using TabType = ATopBars::TabType;
using CurrencyType = MoneyTopCanvas::CurrencyType;

// The screens the tabs open, counting what the tab bar asks of them.
class ScreensStandIn final : public Component, public AShopPanel, public AHeroesPanel, public AVaultPanel
{
public:
    // One override serves the Open of all three panel interfaces, so the count alone can't tell
    // which tab was pressed.
    void Open() override { ++opened; }
    void Init() override { ++vaultInits; }
    double GetPackRemainingTime(PackType type) const override
    {
        // Any type other than Characters gets the item timer.
        return type == PackType::Characters ? heroPackSeconds : itemPackSeconds;
    }

    int opened = 0;
    int vaultInits = 0;
    // An hour left by default, so no timed pack is due until a test lowers the value.
    double heroPackSeconds = 3600.0;
    double itemPackSeconds = 3600.0;
};

// The stand-ins answer through the same entry point, so each tab gets its own.
struct TabScreens
{
    // Plain pointers that own nothing: the components sit on objects created in the game's engine,
    // so they are to be used only while that game lives.
    ScreensStandIn* shop = nullptr;
    ScreensStandIn* heroes = nullptr;
    ScreensStandIn* vault = nullptr;
};

// One headless start of the game, entered into the campaign hub with its bars shown as the hub
// shows them.
class HubGame
{
public:
    // Start() is evaluated as an argument, before the run is constructed, so the statics are reset
    // and the folders prepared before any part of the new game exists.
    explicit HubGame(
        std::unique_ptr<ARenderBackend> render = std::make_unique<NullRenderBackend>(kCanvasSize))
        : m_run(Start(), std::move(render), std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        // Lets ClickNode work with node names by turning a name into a touch point on the canvas.
        // The lambda keeps `this`, so the object must stay where it was built.
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }

    InputTestDriver& player() { return m_player; }
    Engine& engine() { return m_run.engine(); }
    template <typename T>
    T& Find()
    {
        T* found = m_run.engine().FindFirstOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    MainSceneUIManager& ui() { return Find<MainSceneUIManager>(); }
    PlayerProfileManager& profile() { return *PlayerProfileManager::Instance(); }

    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more after the last frame. It can therefore run again after turning true and should
    // have no side effects.
    bool AdvanceUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < kFrameLimit && !done(); ++frame)
            m_player.AdvanceFrames(1);
        return done();
    }
    void Settle() { m_player.AdvanceFrames(kSettleFrames); }

    // Through the loading screen (and the first-run popups) into the hub, the tutorial done, whose bars then
    // show: money with the soft and hard currencies, player info and the tab bar on the Campaign tab.
    bool EnterHub()
    {
        if (!AdvanceUntil([&] { return Find<LoadingPanel>().initComplete(); }))
            return false;
        Settle();
        // Either popup may be absent, so each round first looks whether one is shown. The wait
        // after a click lets the first popup go before the second is looked for.
        for (const char* firstRun : {"Accept", "Play"})
            if (ui().activePopup() != nullptr)
            {
                m_player.ClickNode(firstRun);
                Settle();
            }
        // Has to come before the touch on the hub below; a failure here ends the entry at once.
        if (!ostrel::testing::MarkTutorialDone(*this))
            return false;
        // The panel is examined only after a successful click, which is what should have brought
        // up the campaign panel.
        if (!m_player.ClickNode("TouchArea") || dynamic_cast<CampaignPanel*>(ui().currentPanel()) == nullptr)
            return false;
        // The essence currency is left out on purpose: several tests expect its counter to be
        // inactive in the hub.
        ui().GetTopCanvas<MoneyTopCanvas>().Init({CurrencyType::SC, CurrencyType::HC});
        Find<TopBars>().SetVisible(true);
        Find<TopBars>().SetTab(TabType::Campaign);
        Settle();
        return true;
    }

    // Replaces the three panels the tab bar opens, so it has to be called before a test clicks
    // those tabs. The returned pointers let the test read the counts and set the timers.
    TabScreens InstallTabScreens()
    {
        auto* menu = &Find<MainMenuTopCanvas>();
        TabScreens screens;
        // Walks over the addresses of the struct's fields, so that each assignment fills the field
        // itself and not a copy.
        for (ScreensStandIn** screen : {&screens.shop, &screens.heroes, &screens.vault})
            *screen = m_run.engine().CreateObject("TabScreen")->AddComponent<ScreensStandIn>();
        menu->m_shopPanel = Ref<AShopPanel>(screens.shop, screens.shop);
        menu->m_heroesPanel = Ref<AHeroesPanel>(screens.heroes, screens.heroes);
        menu->m_vaultPanel = Ref<AVaultPanel>(screens.vault, screens.vault);
        return screens;
    }

private:
    static CommandLine Start()
    {
        // The previous game's static state has to go first, since the run about to be built would
        // otherwise start from it.
        ApplicationManager::ResetStatics();
        BackendManager::Reset();
        AdsManager::Reset();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        // The fatal ASSERT macros can't be used in a function that returns a value. A failed parse
        // is recorded here, the next check avoids reading the empty optional, and a default
        // command line lets construction go on.
        EXPECT_TRUE(line) << error;
        EXPECT_TRUE(line && GameRun::PrepareFolders(*line));
        return line.value_or(CommandLine{});
    }

    // Must be declared before the driver, which is constructed from this run's engine and input.
    // Destruction goes the other way, so the driver goes first.
    GameRun m_run;
    InputTestDriver m_player;
};

class TopBarsTest : public ::testing::Test
{
protected:
    // Clears what outlives a game. The signal is static and the badge test connects a lambda that
    // refers to its own local counter; left connected, it would be called in a later test after
    // that counter is gone.
    ~TopBarsTest() override
    {
        ApplicationManager::ResetStatics();
        BackendManager::Reset();
        AdsManager::Reset();
        MainMenuTopCanvas::onCharacterPackAvailable.Clear();
    }

    // Constructed before the test body and destroyed after the destructor's body, so it is there
    // for the whole life of each game in the test.
    testing::TempDataDir m_data;
};

// Waits for the answer of a backend call that reports success or failure first.
bool Answered(HubGame& game, const std::function<void(std::function<void(bool)>)>& call)
{
    // Empty means no answer yet, which keeps a late answer apart from a reported failure. Running
    // out of frames and a reported failure both return false.
    std::optional<bool> answer;
    call([&answer](bool success) { answer = success; });
    return game.AdvanceUntil([&] { return answer.has_value(); }) && *answer;
}

// A level won: the stand-in grants its soft currency once a battle was started.
bool WinLevel(HubGame& game)
{
    // The order matters: the battle has to be counted as started and answered before the level is
    // finished. If the first call fails, the second is not sent.
    return Answered(game, [](auto done) { BackendManager::IncreaseQuestCounter(kStartBattleQuest, done); }) &&
           Answered(game, [](auto done)
                    { BackendManager::FinishLevel([done](bool success, auto&&...) { done(success); }); });
}

TEST_F(TopBarsTest, TheCountersFollowAGrantAndTheEssenceCounterStaysOutOfTheHub)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    MoneyTopCanvas& money = game.ui().GetTopCanvas<MoneyTopCanvas>();
    // Copied into an int, since the profile's own entry changes with the grant and the old amount
    // is needed for comparison.
    const int soft = game.profile().currencies["SC"];
    EXPECT_EQ(money.m_softCounter->currentCurrency(), soft);
    EXPECT_EQ(money.m_hardCounter->currentCurrency(), game.profile().currencies["HC"]);
    EXPECT_FALSE(money.m_heroEssenceCounter->GetObject().activeSelf());
    for (CurrencyCounter* counter : {money.m_softCounter.Get(), money.m_hardCounter.Get()})
    {
        const Vec2 place = counter->GetObject().GetComponent<RectTransform>()->anchoredPosition;
        // Entry 1 of the position array is the counter's place on the screen.
        EXPECT_EQ(place.y, counter->AnchorPosArray()[1].y) << "slid in";
    }

    const std::string shownBefore = money.m_softCounter->CounterText()->text();
    ASSERT_TRUE(WinLevel(game));
    const int won = game.profile().currencies["SC"];
    // Only a grant above the counter's threshold is counted up over time. A smaller one would be
    // shown at once and make the next check meaningless.
    ASSERT_GT(won, soft + static_cast<int>(money.m_softCounter->m_minCurrencyToInstantAndBurstUpdate));
    // Read before any further frame is advanced, while the count is still under way.
    EXPECT_TRUE(money.m_softCounter->isCounting()) << "a large grant counts up";
    game.Settle();
    EXPECT_FALSE(money.m_softCounter->isCounting());
    EXPECT_EQ(money.m_softCounter->currentCurrency(), won);
    EXPECT_NE(money.m_softCounter->CounterText()->text(), shownBefore);

    // A small change shows at once.
    const int hard = game.profile().currencies["HC"];
    game.profile().UpdateCurrency("HC", hard + 2);
    // No frame passes between the update and these checks, so the number has to be changed inside
    // the call itself.
    EXPECT_EQ(money.m_hardCounter->currentCurrency(), hard + 2);
    EXPECT_EQ(money.m_hardCounter->CounterText()->text(), std::to_string(hard + 2));

    // Hidden and shown again, the bar leaves the counter the hub left out where it was.
    RectTransform& essence = *money.m_heroEssenceCounter->GetObject().GetComponent<RectTransform>();
    // A copy of the place, while `essence` stays a live reference, so the comparison after hiding
    // and showing is between old and new.
    const Vec2 essencePlace = essence.anchoredPosition;
    game.ui().HideTopCanvas<MoneyTopCanvas>();
    game.ui().ShowTopCanvas<MoneyTopCanvas>();
    game.Settle();
    EXPECT_FALSE(money.m_heroEssenceCounter->GetObject().activeSelf());
    EXPECT_EQ(essence.anchoredPosition.x, essencePlace.x);
    EXPECT_EQ(essence.anchoredPosition.y, essencePlace.y);
    EXPECT_EQ(money.m_softCounter->currentCurrency(), won);
}

TEST_F(TopBarsTest, ThePlayerLevelClimbsByStepsOfGrowingCost)
{
    struct Case
    {
        int experience;
        int level;
        float fill;
    };
    // The steps cost 35, 60 and 85, so levels 2, 3 and 4 begin at 35, 95 and 180. With 94 points,
    // 94 - 35 = 59 of the 60 for level 3 are gathered; with 179, 179 - 95 = 84 of 85. A negative
    // amount counts as an empty level 1. The rows also go downwards, so the bar must follow a loss
    // too.
    const Case cases[] = {
        {0, 1, 0.0f},  {34, 1, 34.0f / 35.0f}, {35, 2, 0.0f}, {94, 2, 59.0f / 60.0f},
        {95, 3, 0.0f}, {180, 4, 0.0f},         {-5, 1, 0.0f}, {179, 3, 84.0f / 85.0f},
    };
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    PlayerInfoTopCanvas& info = game.ui().GetTopCanvas<PlayerInfoTopCanvas>();
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.experience);
        game.profile().SetExperience(row.experience);
        EXPECT_EQ(info.m_levelText->text(), "Lv " + std::to_string(row.level));
        EXPECT_FLOAT_EQ(info.m_expFillImage->fillAmount(), row.fill);
    }
    // The largest experience still ends on a level, below the next step.
    const PlayerInfoTopCanvas::PlayerLevel top = PlayerInfoTopCanvas::LevelOf(2147483647);
    EXPECT_GT(top.level, 1);
    EXPECT_LT(top.fill, 1.0f);
}

TEST_F(TopBarsTest, TheTabsOpenTheirScreensAndTheCampaignTabBringsTheCampaignMusic)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    const TabScreens screens = game.InstallTabScreens();
    MainMenuTopCanvas& menu = game.ui().GetTopCanvas<MainMenuTopCanvas>();

    // The marked tab takes no taps, also when marked twice.
    game.Find<TopBars>().SetTab(TabType::Campaign);
    // The tab list is indexed by position: 1 is Heroes, 2 is Campaign and 3 is Vault. Entering the
    // hub has already marked Campaign, so the call above is the second marking.
    EXPECT_FALSE(menu.m_listTab[2]->isInteractable());

    ASSERT_TRUE(game.player().ClickNode("HeroesTab"));
    EXPECT_EQ(screens.heroes->opened, 1);
    ASSERT_TRUE(game.player().ClickNode("ShopTab"));
    EXPECT_EQ(screens.shop->opened, 1);
    ASSERT_TRUE(game.player().ClickNode("VaultTab"));
    EXPECT_EQ(screens.vault->opened, 1);
    // The vault is initialised as well as opened, once for the one click.
    EXPECT_EQ(screens.vault->vaultInits, 1);

    // A screen opened from the tabs marks its own tab; the campaign tab takes taps again.
    GameManager& music = *GameManager::Instance();
    // Moves the current panel away from the campaign, so that finding the campaign panel after the
    // click proves the tab brought it back.
    game.ui().OpenPanel<LoadingPanel>(true);
    menu.SetTab(TabType::Heroes);
    EXPECT_TRUE(menu.m_listTab[2]->isInteractable());
    EXPECT_FALSE(menu.m_listTab[1]->isInteractable());
    // The menu theme has to be playing before the click; otherwise its silence at the end would
    // show nothing.
    music.PlayMenuTheme();
    game.Settle();
    ASSERT_TRUE(music.menuThemeSource && music.menuThemeSource->isPlaying());

    ASSERT_TRUE(game.player().ClickNode("CampaignTab"));
    EXPECT_NE(dynamic_cast<CampaignPanel*>(game.ui().currentPanel()), nullptr);
    ASSERT_TRUE(music.campaignThemeSource);
    EXPECT_TRUE(music.campaignThemeSource->isPlaying());
    // A quarter of a second of fading.
    game.player().AdvanceFrames(20);
    EXPECT_FALSE(music.menuThemeSource && music.menuThemeSource->isPlaying());
}

// The backend's word that the container `instanceId` is used up, as an opening sends it.
void UseUp(HubGame& game, const std::string& instanceId)
{
    // The zero remaining uses and the instance id carry the message. The item id is a filler, as
    // the entry to drop is found by its instance.
    game.profile().AddItem({.ItemId = "used",
                            .ItemInstanceId = instanceId,
                            .ItemClass = "Container",
                            .CatalogVersion = "Characters",
                            .RemainingUses = 0});
}

TEST_F(TopBarsTest, TheVaultBadgeShowsWhileAPackWaitsAndTheVaultTabIsNotMarked)
{
    struct Case
    {
        const char* what;
        double heroPackSeconds;
        const char* heldContainer; // catalog id, "" for none
        const char* catalog;
        TabType marked;
        bool badge;
        bool heroPackSignal;
    };
    // The badge needs a held pack that is due, or a bought one, and a tab other than Vault marked.
    // The signal needs a due hero pack and ignores the marked tab. So the due item pack gives a
    // badge without a signal, and the due hero pack with the vault open gives a signal without a
    // badge.
    const Case cases[] = {
        {"nothing held", 0.0, "", "", TabType::Campaign, false, false},
        {"hero pack due", 0.0, "CharacterContainerReward01", "Characters", TabType::Campaign, true, true},
        {"hero pack not yet due", 60.0, "CharacterContainerReward01", "Characters", TabType::Campaign, false,
         false},
        {"item pack due", 0.0, "ItemContainerReward01", "Items", TabType::Campaign, true, false},
        {"bought pack, whatever the timers", 60.0, "ContainerHC_Epic", "Characters", TabType::Campaign, true,
         false},
        {"hero pack due, vault open", 0.0, "CharacterContainerReward01", "Characters", TabType::Vault, false,
         true},
    };
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    const TabScreens screens = game.InstallTabScreens();
    MainMenuTopCanvas& menu = game.ui().GetTopCanvas<MainMenuTopCanvas>();
    Object& badge = *menu.m_listTab[3]->m_notificationParent;
    // A new account holds the tutorial's hero pack: the table starts from an empty vault.
    std::vector<std::string> held;
    // The ids are gathered first and used up in a second loop, because changing the inventory
    // while iterating over it could invalidate the iterators.
    for (const auto& [instanceId, item] : game.profile().inventory)
        held.push_back(instanceId);
    for (const std::string& instanceId : held)
        UseUp(game, instanceId);
    int signals = 0;
    MainMenuTopCanvas::onCharacterPackAvailable.Add([&signals] { ++signals; });

    int instance = 0;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        screens.vault->heroPackSeconds = row.heroPackSeconds;
        // One column drives both timers, so the item row has its own pack due at zero as well.
        screens.vault->itemPackSeconds = row.heroPackSeconds;
        // A new id for each row, so that no row brings back an instance an earlier one used up.
        const std::string instanceId = "test-container-" + std::to_string(++instance);
        if (*row.heldContainer != '\0')
            game.profile().AddItem({.ItemId = row.heldContainer,
                                    .ItemInstanceId = instanceId,
                                    .ItemClass = "Container",
                                    .CatalogVersion = row.catalog});
        menu.SetTab(row.marked);
        // Reset after the item and the tab are in place, so that only the three frames below are
        // counted.
        signals = 0;
        game.player().AdvanceFrames(3);
        EXPECT_EQ(badge.activeSelf(), row.badge);
        EXPECT_EQ(signals, row.heroPackSignal ? 3 : 0) << "once a frame";
        // Empties the vault for the next row. In the first row the id was never held, so the call
        // has nothing to remove.
        UseUp(game, instanceId);
    }

    // No signal while a popup is shown.
    screens.vault->heroPackSeconds = 0.0;
    game.profile().AddItem({.ItemId = "CharacterContainerReward01",
                            .ItemInstanceId = "held-pack",
                            .ItemClass = "Container",
                            .CatalogVersion = "Characters"});
    // Apart from the popup this is the state of the due hero pack rows, which gave three signals
    // in three frames. The Vault tab is still marked from the last row, but that does not hold the
    // signal back.
    game.ui().OpenInformationPopup("INFORMATION_TITLE", "INFORMATION_TITLE");
    signals = 0;
    game.player().AdvanceFrames(3);
    EXPECT_EQ(signals, 0);
}

TEST_F(TopBarsTest, TheNameRedrawsWhenTheBackendAnswersTheChange)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    PlayerInfoTopCanvas& info = game.ui().GetTopCanvas<PlayerInfoTopCanvas>();
    const std::string before = game.profile().displayName;
    EXPECT_EQ(info.m_nameText->text(), before);

    BackendManager::UpdateDisplayName("MARGOT");
    // No frame has been advanced since the request, so the label must still show the old name.
    EXPECT_EQ(info.m_nameText->text(), before) << "nothing is known until the backend answers";
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.profile().displayName == "MARGOT"; }));
    // The wait ends on the profile's name, not on the label, so one more frame gives the bar time
    // to redraw.
    game.player().AdvanceFrames(1);
    EXPECT_EQ(info.m_nameText->text(), "MARGOT");
}

TEST_F(TopBarsTest, TheHeroScreensHideAndShowTheMoneyInfoAndTabBarsTogether)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // Held through the interface, so the test uses only what other screens can call.
    ATopBars& bars = game.Find<TopBars>();
    const std::vector<AUITopCanvas*> three = {&game.ui().GetTopCanvas<MoneyTopCanvas>(),
                                              &game.ui().GetTopCanvas<PlayerInfoTopCanvas>(),
                                              &game.ui().GetTopCanvas<MainMenuTopCanvas>()};
    bars.SetVisible(false);
    for (const AUITopCanvas* bar : three)
        EXPECT_FALSE(bar->Visible() || bar->GetObject().activeSelf()) << bar->GetObject().name();
    bars.SetVisible(true);
    for (const AUITopCanvas* bar : three)
        EXPECT_TRUE(bar->Visible() && bar->GetObject().activeSelf()) << bar->GetObject().name();
    bars.SetTab(TabType::Vault);
    EXPECT_EQ(game.ui().GetTopCanvas<MainMenuTopCanvas>().tabType(), TabType::Vault);
    EXPECT_FALSE(game.ui().GetTopCanvas<OptionsTopCanvas>().Visible()) << "not one of the three";
}

TEST_F(TopBarsTest, TheOptionsBarSlidesInAndOut)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    OptionsTopCanvas& options = game.ui().GetTopCanvas<OptionsTopCanvas>();
    // A node that can't be found counts as off screen. The y coordinate grows downwards from the
    // top edge, so a point above the screen has a value of zero or less.
    const auto onScreen = [&]
    {
        const std::optional<Vec2> point = Canvas::FindNodeInputPoint(game.engine(), "NoAds");
        return point && point->y > 0.0f;
    };
    EXPECT_FALSE(onScreen()) << "above the screen";
    game.ui().ShowTopCanvas<OptionsTopCanvas>();
    // The target index changes at once while the bar moves over the following frames, so its place
    // is checked only after the movement has ended.
    EXPECT_EQ(options.m_posLerp->currentIndex(), OptionsTopCanvas::kShownPos);
    ASSERT_TRUE(game.AdvanceUntil([&] { return !options.m_posLerp->isInLerp(); }));
    EXPECT_TRUE(onScreen());
    game.ui().HideTopCanvas<OptionsTopCanvas>();
    EXPECT_EQ(options.m_posLerp->currentIndex(), OptionsTopCanvas::kHiddenPos);
    ASSERT_TRUE(game.AdvanceUntil([&] { return !options.m_posLerp->isInLerp(); }));
    EXPECT_FALSE(onScreen());
}

TEST_F(TopBarsTest, TheHubWithItsBarsLeavesAPicture)
{
    std::string error;
    std::unique_ptr<SdlOffscreenBackend> renderer = SdlOffscreenBackend::Create(kCanvasSize, error);
    if (!renderer)
        GTEST_SKIP() << "no software renderer: " << error;
    // Taken before the pointer is moved into the game. Moving it leaves the backend at the same
    // address, so the reference stays good as long as the game lives.
    SdlOffscreenBackend& pictures = *renderer;
    HubGame game(std::move(renderer));
    ASSERT_TRUE(game.EnterHub());
    ASSERT_TRUE(WinLevel(game));
    // 70 points are level 2 with 35 of the 60 for the next one, so the picture shows a partly
    // filled bar.
    game.profile().SetExperience(70);
    // A new account holds the tutorial's hero pack: once it is due the Vault tab wears its badge.
    game.InstallTabScreens().vault->heroPackSeconds = 0.0;
    game.Settle();
    EXPECT_TRUE(Canvas::FindNodeInputPoint(game.engine(), "Badge").has_value());
    for (const char* node : {"Avatar", "PlayerName", "SoftCounter", "HardCounter", "ShopTab", "VaultTab"})
        EXPECT_TRUE(Canvas::FindNodeInputPoint(game.engine(), node).has_value()) << node;
    // The same lookup that finds the visible nodes has to come back empty for the counter left out
    // of the hub.
    EXPECT_FALSE(Canvas::FindNodeInputPoint(game.engine(), "HeroEssenceCounter").has_value());

    // Written to the working directory and not removed by the test, so the picture can be looked
    // at after the run.
    const std::string path = (std::filesystem::current_path() / "top-bars.png").string();
    ASSERT_TRUE(pictures.SaveScreenshot(path));
    // Read back from the disk, which shows that the file is a complete picture of the expected
    // size and not just that saving reported success.
    const std::optional<Image> picture = LoadPng(path, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, static_cast<int>(kCanvasSize.x));
    EXPECT_EQ(picture->height, static_cast<int>(kCanvasSize.y));
}

} // namespace
} // namespace ostrel
