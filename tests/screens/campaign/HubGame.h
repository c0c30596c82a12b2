// The real game started headless on a fresh data folder against the backend stand-in, played
// with injected touches up to the campaign hub, with stand-ins for the screens the hub opens and a
// manual UTC clock.
#pragma once

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/InputTestDriver.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/TutoManager.h"
#include "tests/screens/campaign/TutorialDone.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostrel::testing
{

// Team set-up, the quest, inventory and offline-earnings popups and the shop, counting their
// openings.
class HubScreensStandIn final : public Component, public APreGamePanel
{
public:
    struct Quests final : AQuestPopup
    {
        bool HaveSomethingToCollect() const override { return somethingToCollect; }
        void Open(std::function<void()> closed) override
        {
            ++opened;
            onClosed = std::move(closed);
        }
        bool somethingToCollect = false;
        int opened = 0;
        std::function<void()> onClosed;
    };
    struct Earnings final : AAFKEarningPopup
    {
        bool HaveSomethingToCollect() const override { return somethingToCollect; }
        void Open() override { ++opened; }
        bool somethingToCollect = false;
        int opened = 0;
    };
    struct Counted final : AInventoryPopup, AShopPanel
    {
        void Open() override { ++opened; }
        int opened = 0;
    };

    void Open() override { ++preGameOpened; }

    int preGameOpened = 0;
    Quests quests;
    Earnings earnings;
    Counted inventory;
    Counted shop;
};

class HubGame
{
public:
    // 2027-01-15 08:00:00 UTC.
    static constexpr std::uint32_t kStartTime = 1800000000;
    // Twenty seconds of game time: far more than a loading against the stand-in takes.
    static constexpr int kFrameLimit = 1200;
    // More than a button's cool-down between two clicks.
    static constexpr int kReadingFrames = 90;

    explicit HubGame(std::unique_ptr<ARenderBackend> render = std::make_unique<NullRenderBackend>(Vec2{
                         540.0f, 960.0f}))
        : HubGame(std::make_unique<TempDataDir>(), std::move(render))
    {
    }
    // A game on a data folder the caller keeps (it must outlive the game), so that a second game
    // starts the same account again, as a restart does.
    explicit HubGame([[maybe_unused]] const TempDataDir& folder,
                     std::unique_ptr<ARenderBackend> render = std::make_unique<NullRenderBackend>(Vec2{
                         540.0f, 960.0f}))
        : HubGame(nullptr, std::move(render))
    {
    }
    // A game drawn by the software renderer, for pictures, on `folder` when given; nothing (with
    // the reason) without a renderer.
    static std::unique_ptr<HubGame> Pictured(std::string& error, const TempDataDir* folder = nullptr)
    {
        std::unique_ptr<SdlOffscreenBackend> renderer = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
        if (!renderer)
            return nullptr;
        SdlOffscreenBackend* pictures = renderer.get();
        auto game = folder ? std::make_unique<HubGame>(*folder, std::move(renderer))
                           : std::make_unique<HubGame>(std::move(renderer));
        game->m_pictures = pictures;
        return game;
    }
    // Writes the last drawn frame as `name` beside the test run (the build folder under ctest),
    // for a person to look at, and reads it back as the player saw it.
    std::optional<Image> TakePicture(const std::string& name)
    {
        const std::string path = (std::filesystem::current_path() / name).string();
        std::string error;
        EXPECT_TRUE(m_pictures && m_pictures->SaveScreenshot(path)) << "cannot write " << path;
        std::optional<Image> picture = LoadPng(path, error);
        EXPECT_TRUE(picture) << error;
        return picture;
    }
    // The colour of `picture` at `offset` (pixels, y down) from the centre of the node `name`.
    Color ColourAt(const Image& picture, const std::string& name, Vec2 offset = {}) const
    {
        const std::optional<Vec2> point = Canvas::FindNodeInputPoint(m_run.engine(), name);
        EXPECT_TRUE(point) << name << " does not show";
        const Vec2 at = point.value_or(Vec2{}) + offset;
        return picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static bool Near(Color a, Color b)
    {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }

    // Quitting the game saves; the test's fixture forgets the process state afterwards.
    ~HubGame() = default;
    HubGame(const HubGame&) = delete;
    HubGame& operator=(const HubGame&) = delete;

    static void ForgetProcessState()
    {
        ApplicationManager::ResetStatics();
        BackendManager::Reset();
        AdsManager::Reset();
    }

    InputTestDriver& player() { return m_player; }
    Engine& engine() { return m_run.engine(); }
    GameRun& run() { return m_run; }
    ManualUtcClock& clock() { return *m_clock; }
    MainSceneUIManager& ui() const { return *Find<MainSceneUIManager>(); }
    CampaignPanel& hub() const { return *Find<CampaignPanel>(); }
    IAPFocusPopup& offer() const { return *Find<IAPFocusPopup>(); }
    PlayerProfileManager& profile() const { return *PlayerProfileManager::Instance(); }
    const CatalogManager& catalog() const { return *CatalogManager::Instance(); }

    bool AdvanceUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < kFrameLimit && !done(); ++frame)
            m_player.AdvanceFrames(1);
        return done();
    }
    void Read() { m_player.AdvanceFrames(kReadingFrames); }

    // Whether the hub starts the new account's tutorial; else the account has it done before the
    // hub shows (most runs are about other screens, which its veil would cover).
    bool followTutorial = false;

    TutoManager& tutorial() const { return *TutoManager::Instance(); }

    // Up to the loading screen's "touch to start", answering the consent and first-run popups,
    // with the stand-ins of the hub's later screens in place; the tutorial done unless it is
    // followed. False when it does not get there.
    bool ReachTouchToStart()
    {
        if (!AdvanceUntil(
                [this] {
                    return Find<LoadingPanel>()->m_loadingTextLocalisation->term() ==
                           LoadingPanel::kTouchToStartTerm;
                }))
            return false;
        Read();
        if (Shown(Find<GDPRPopup>()) && !m_player.ClickNode("Accept"))
            return false;
        if (Shown(Find<ConfirmBetaPopup>()) && !m_player.ClickNode("Play"))
            return false;
        Read();
        AttachStandIns();
        return followTutorial || MarkTutorialDone(*this);
    }
    // The loading screen's touch; true when it shows the hub.
    bool TouchIntoHub() { return m_player.ClickNode("TouchArea") && InHub(); }
    // Up to the hub with the account as `prepare` leaves the mirror before the touch.
    bool EnterHub(const std::function<void(PlayerProfileManager&)>& prepare = {})
    {
        if (!ReachTouchToStart())
            return false;
        if (prepare)
            prepare(profile());
        if (!TouchIntoHub())
            return false;
        // A run that saved its own phase index keeps it for the hub's choices at the touch; the
        // tutorial is done after them.
        return followTutorial || profile().tutoStepIndex == kTutorialDone || FinishTutorial(*this);
    }
    // Shows the hub again, as a return from another screen does.
    void ReopenHub() { ui().OpenPanel<CampaignPanel>(); }

    bool InHub() const
    {
        const AUIPanel* panel = ui().currentPanel();
        return panel == &hub() && Shown(panel);
    }
    bool OfferShown() const { return Shown(&offer()) && ui().activePopup() == &offer(); }

    HubScreensStandIn& screens() { return *m_screens; }

    static bool Shown(const Component* component)
    {
        return component != nullptr && component->GetObject().activeInHierarchy();
    }

private:
    // `ownFolder` is the folder of this game alone; none for a folder the caller keeps (it names
    // the data folder until it goes).
    HubGame(std::unique_ptr<TempDataDir> ownFolder, std::unique_ptr<ARenderBackend> render)
        : m_data(std::move(ownFolder)),
          m_run(PrepareStart(), std::move(render), std::make_unique<NullAudioBackend>(), {}, MakeClock()),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }

    std::unique_ptr<AUtcClock> MakeClock()
    {
        auto clock = std::make_unique<ManualUtcClock>(kStartTime);
        m_clock = clock.get();
        return clock;
    }
    static CommandLine PrepareStart()
    {
        ForgetProcessState();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        EXPECT_TRUE(line) << error;
        EXPECT_TRUE(line && GameRun::PrepareFolders(*line));
        return line.value_or(CommandLine{});
    }

    void AttachStandIns()
    {
        CampaignPanel& panel = hub();
        m_screens = panel.GetObject().AddComponent<HubScreensStandIn>();
        panel.m_preGamePanel = Ref<APreGamePanel>(m_screens, m_screens);
        panel.m_questPopup = Ref<AQuestPopup>(m_screens, &m_screens->quests);
        panel.m_afkEarningPopup = Ref<AAFKEarningPopup>(m_screens, &m_screens->earnings);
        panel.m_inventoryPopup = Ref<AInventoryPopup>(m_screens, &m_screens->inventory);
        offer().m_shopPanel = Ref<AShopPanel>(m_screens, &m_screens->shop);
    }

    template <typename T>
    T* Find() const
    {
        T* found = m_run.engine().FindFirstOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return found;
    }

    std::unique_ptr<TempDataDir> m_data;
    // Set while the run is built, so declared before it.
    ManualUtcClock* m_clock = nullptr;
    GameRun m_run;
    InputTestDriver m_player;
    HubScreensStandIn* m_screens = nullptr;
    SdlOffscreenBackend* m_pictures = nullptr;
};

} // namespace ostrel::testing
