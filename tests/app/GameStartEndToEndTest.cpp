// The real game started headless on a fresh data folder, on the manual clock, against the backend
// stand-in on its own SQLite file, and played with injected touches only: the consent popup, the
// first-run popup, the loading screen and the way into the campaign hub, with a picture of each
// screen; a second start on the same folder; a start while the backend cannot be reached.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Nrbf.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "framework/SoundManager.h"
#include "framework/SoundManagerSettingsInfo.h"
#include "framework/UiTheme.h"
#include "progression/GameDatas.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/TutoManager.h"
#include "screens/heroes/CharacterStatsPopup.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroesPanel.h"
#include "services/backend/BackendAdmin.h"
#include "services/backend/BackendContent.h"
#include "services/backend/ReceiptKey.h"
#include "tests/screens/campaign/TutorialDone.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

constexpr Vec2 kCanvasSize{540.0f, 960.0f};
// Twenty seconds of game time: far more than a loading against the stand-in takes.
constexpr int kFrameLimit = 1200;
// What a player takes to read a screen before touching it, in frames of 1/60 s; longer than a
// button's cool-down between two clicks.
constexpr int kReadingFrames = 90;

// Sets an environment variable for a scope and puts the previous value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// Only the data folder survives from one process to the next: a new start in this test process
// forgets the static state a real new process would not have.
void ForgetProcessState()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

// `ostrelfane --headless` on the data folder of the environment, prepared as main does it.
CommandLine PrepareHeadlessStart()
{
    ForgetProcessState();
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
    if (!line)
    {
        ADD_FAILURE() << error;
        return {};
    }
    EXPECT_TRUE(GameRun::PrepareFolders(*line));
    return *line;
}

// One start of the game with a player's hands on it. Ending it quits the game, which saves.
class Game
{
public:
    explicit Game(std::unique_ptr<ARenderBackend> render = std::make_unique<NullRenderBackend>(kCanvasSize))
        : m_run(PrepareHeadlessStart(), std::move(render), std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
        m_consentWatch = m_run.engine().layoutPhase.Add([this] { m_consentEverShown |= ConsentShown(); });
    }
    ~Game() { m_run.engine().layoutPhase.Remove(m_consentWatch); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    InputTestDriver& player() { return m_player; }
    GameRun& run() { return m_run; }

    // Steps frames until `done` holds; false when it still does not after kFrameLimit frames.
    bool AdvanceUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < kFrameLimit && !done(); ++frame)
            m_player.AdvanceFrames(1);
        return done();
    }
    void Read() { m_player.AdvanceFrames(kReadingFrames); }
    // Where the node of that name shows, in picture pixels (y down); nothing when none shows.
    std::optional<Vec2> NodePoint(const std::string& name) const
    {
        return Canvas::FindNodeInputPoint(m_run.engine(), name);
    }

    bool ConsentShown() const
    {
        const GDPRPopup* popup = m_run.engine().FindFirstOfType<GDPRPopup>(true);
        return popup != nullptr && popup->GetObject().activeInHierarchy();
    }
    bool consentEverShown() const { return m_consentEverShown; }

    MainSceneUIManager& ui() const { return *Find<MainSceneUIManager>(); }
    LoadingPanel& loading() const { return *Find<LoadingPanel>(); }
    // The term of the loading screen's status line.
    std::string Status() const { return loading().m_loadingTextLocalisation->term(); }
    bool LoadingReady() const { return Status() == LoadingPanel::kTouchToStartTerm; }
    bool LoadingFailed() const { return Status() == LoadingPanel::kConnectionFailedTerm; }
    bool BetaPopupShown() const
    {
        const AUIPopup* popup = ui().activePopup();
        return dynamic_cast<const ConfirmBetaPopup*>(popup) != nullptr &&
               popup->GetObject().activeInHierarchy();
    }
    template <typename Panel>
    bool InPanel() const
    {
        const AUIPanel* panel = ui().currentPanel();
        return dynamic_cast<const Panel*>(panel) != nullptr && panel->GetObject().activeInHierarchy();
    }
    bool InCampaignHub() const
    {
        const AUIPanel* panel = ui().currentPanel();
        return dynamic_cast<const CampaignPanel*>(panel) != nullptr &&
               panel->GetObject().activeInHierarchy() && !loading().GetObject().activeInHierarchy();
    }

private:
    template <typename T>
    T* Find() const
    {
        T* found = m_run.engine().FindFirstOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return found;
    }

    GameRun m_run;
    InputTestDriver m_player;
    EventToken m_consentWatch = 0;
    bool m_consentEverShown = false;
};

GameDatas::SavedDatas ReadSave(const std::filesystem::path& folder)
{
    std::ifstream stream(folder / GameDatas::kSaveFileName, std::ios::binary);
    EXPECT_TRUE(stream) << "no save file in " << folder;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    GameDatas::SavedDatas record;
    std::string error;
    EXPECT_TRUE(GameDatas::DecodeSaveFile(bytes, record, error)) << error;
    return record;
}

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// Whether some pixel of the box of `halfSize` around `centre` is not `background`: a text drawn
// there.
bool HasInk(const Image& picture, Vec2 centre, Vec2 halfSize, Color background)
{
    for (int y = static_cast<int>(centre.y - halfSize.y); y <= static_cast<int>(centre.y + halfSize.y); ++y)
        for (int x = static_cast<int>(centre.x - halfSize.x); x <= static_cast<int>(centre.x + halfSize.x);
             ++x)
            if (!Near(picture.GetPixel(x, y), background))
                return true;
    return false;
}

Color PixelAt(const Image& picture, Vec2 point)
{
    return picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

// Writes the last frame as `name` beside the test run (the build folder under ctest), for a person
// to look at, and reads it back as the player saw it.
std::optional<Image> TakePicture(SdlOffscreenBackend& renderer, const std::string& name)
{
    const std::string path = (std::filesystem::current_path() / name).string();
    if (!renderer.SaveScreenshot(path))
    {
        ADD_FAILURE() << "cannot write " << path;
        return std::nullopt;
    }
    std::string error;
    std::optional<Image> picture = LoadPng(path, error);
    EXPECT_TRUE(picture) << error;
    if (picture && (picture->width != static_cast<int>(kCanvasSize.x) ||
                    picture->height != static_cast<int>(kCanvasSize.y)))
    {
        ADD_FAILURE() << name << " is " << picture->width << " x " << picture->height;
        return std::nullopt;
    }
    return picture;
}

class GameStartEndToEndTest : public ::testing::Test
{
protected:
    ~GameStartEndToEndTest() override
    {
        ForgetProcessState();
        Platform::UseStandIns();
    }

    // A player in Britain: the consent popup is asked for there.
    ScopedEnvironment m_locale{"LC_ALL", "en_GB.UTF-8"};
    testing::TempDataDir m_data;
};

TEST_F(GameStartEndToEndTest, ANewPlayerConsentsTakesTheBetaAndTouchesIntoTheCampaignHub)
{
    {
        Game game;
        game.player().AdvanceFrames(2);
        EXPECT_EQ(game.Status(), LoadingPanel::kLoadingTerm);
        EXPECT_FALSE(game.InCampaignHub());

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.ConsentShown(); }));
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("Accept"));
        EXPECT_FALSE(game.ConsentShown());
        EXPECT_EQ(game.run().services().preferences().GetInt(ApplicationManager::kGDPRAnsweredKey, -1), 1);

        ASSERT_TRUE(game.BetaPopupShown());
        ASSERT_TRUE(game.player().ClickNode("Play"));
        EXPECT_FALSE(game.BetaPopupShown());
        EXPECT_FALSE(game.run().engine().quitRequested());

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingReady(); }));
        EXPECT_TRUE(game.loading().initComplete());
        EXPECT_FALSE(game.InCampaignHub());
        ASSERT_TRUE(game.player().ClickNode("TouchArea"));
        EXPECT_TRUE(game.InCampaignHub());
        EXPECT_FALSE(BackendManager::playerID().empty());

        // The new account's tutorial leads to the first fight: only the start button takes a touch.
        game.Read();
        const TutoManager& tutorial = *TutoManager::Instance();
        ASSERT_TRUE(tutorial.isTutoBlocking());
        EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S1");
        ASSERT_TRUE(game.player().ClickNode("Inventory"));
        EXPECT_TRUE(game.InCampaignHub());
        EXPECT_EQ(game.ui().activePopup(), nullptr) << "the veil took the touch";
        ASSERT_TRUE(game.player().ClickNode("Start"));
        ASSERT_TRUE(
            game.AdvanceUntil([&] { return game.InPanel<PreGamePanel>() && tutorial.isTutoBlocking(); }));
        EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S2");
    }
    const GameDatas::SavedDatas saved = ReadSave(m_data.path());
    EXPECT_FALSE(saved.playerID.empty());
    EXPECT_EQ(saved.sessionCount, 1u);
}

// Below a button's label, inside the button: its fill shows there.
constexpr Vec2 kBelowLabel{0.0f, 28.0f};
// Left of a centred button, inside the popup frame around it.
constexpr Vec2 kBesideButton{-180.0f, 0.0f};
// Around a one-line centred text.
constexpr Vec2 kTextBox{200.0f, 20.0f};

TEST_F(GameStartEndToEndTest, EveryScreenOfTheStartLeavesAPictureThatShowsIt)
{
    std::string error;
    std::unique_ptr<SdlOffscreenBackend> renderer = SdlOffscreenBackend::Create(kCanvasSize, error);
    if (!renderer)
        GTEST_SKIP() << "no software renderer: " << error;
    SdlOffscreenBackend& pictures = *renderer;
    Game game(std::move(renderer));
    auto picture = [&](const std::string& name)
    {
        // The frame drawn after the last touch.
        game.player().AdvanceFrames(1);
        return TakePicture(pictures, name);
    };
    auto point = [&](const std::string& node)
    {
        const std::optional<Vec2> found = game.NodePoint(node);
        EXPECT_TRUE(found) << node << " does not show";
        return found.value_or(Vec2{});
    };

    ASSERT_TRUE(game.AdvanceUntil([&] { return game.ConsentShown(); }));
    game.Read();
    {
        SCOPED_TRACE("consent popup");
        const std::optional<Image> shown = picture("start-consent-popup.png");
        ASSERT_TRUE(shown);
        for (const char* button : {"Accept", "Decline", "PrivacyPolicy"})
            EXPECT_TRUE(Near(PixelAt(*shown, point(button) + kBelowLabel), UiTheme::kButton)) << button;
        EXPECT_TRUE(Near(PixelAt(*shown, point("Accept") + kBesideButton), UiTheme::kPopupFrame));
        EXPECT_TRUE(Near(PixelAt(*shown, {5.0f, 5.0f}),
                         Color::Lerp(UiTheme::kBackdrop, Color::Black(), UiTheme::kScrim.a)))
            << "the loading screen dimmed";
    }
    ASSERT_TRUE(game.player().ClickNode("Accept"));
    ASSERT_TRUE(game.BetaPopupShown());
    {
        SCOPED_TRACE("first-run popup");
        const std::optional<Image> shown = picture("start-first-run-popup.png");
        ASSERT_TRUE(shown);
        for (const char* button : {"Play", "Quit"})
            EXPECT_TRUE(Near(PixelAt(*shown, point(button) + kBelowLabel), UiTheme::kButton)) << button;
        EXPECT_TRUE(Near(PixelAt(*shown, point("Play") + kBesideButton), UiTheme::kPopupFrame));
    }
    ASSERT_TRUE(game.player().ClickNode("Play"));
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingReady(); }));
    {
        SCOPED_TRACE("loading screen");
        const std::optional<Image> shown = picture("start-loading-screen.png");
        ASSERT_TRUE(shown);
        EXPECT_TRUE(Near(PixelAt(*shown, {5.0f, 5.0f}), UiTheme::kBackdrop));
        for (const char* text : {"Title", "Status", "Version"})
            EXPECT_TRUE(HasInk(*shown, point(text), kTextBox, UiTheme::kBackdrop)) << text;
    }
    game.Read();
    // The hub's own picture, with the tutorial that would cover it done.
    ASSERT_TRUE(testing::MarkTutorialDone(game));
    ASSERT_TRUE(game.player().ClickNode("TouchArea"));
    ASSERT_TRUE(game.InCampaignHub());
    {
        SCOPED_TRACE("campaign hub");
        // The top bars slide in.
        game.player().AdvanceFrames(kReadingFrames);
        const std::optional<Image> shown = picture("start-campaign-hub.png");
        ASSERT_TRUE(shown);
        for (const char* button : {"Inventory", "Feedback"})
            EXPECT_TRUE(Near(PixelAt(*shown, point(button) + kBelowLabel), UiTheme::kButton)) << button;
        EXPECT_TRUE(game.NodePoint("Marker0")) << "the level markers show";
        for (const char* counter : {"SoftCounter", "HardCounter"})
            EXPECT_TRUE(HasInk(*shown, point(counter), kTextBox, UiTheme::kHubBackdrop)) << counter;
    }
    // The tab bar's heroes tab opens the collection, and the new account's first hero its panel.
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("HeroesTab"));
    game.player().AdvanceFrames(kReadingFrames);
    ASSERT_TRUE(game.InPanel<HeroesPanel>());
    ASSERT_TRUE(picture("start-heroes.png"));
    ASSERT_TRUE(game.player().ClickNode("HeroCard_Kops"));
    game.player().AdvanceFrames(kReadingFrames);
    EXPECT_TRUE(game.InPanel<HeroPanel>());
    EXPECT_TRUE(picture("start-hero.png"));
    // The equipment tab's stat button lists the hero's stats.
    ASSERT_TRUE(game.player().ClickNode("StatsInfo"));
    game.player().AdvanceFrames(kReadingFrames);
    const auto* stats = dynamic_cast<const CharacterStatsPopup*>(game.ui().activePopup());
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->GetObject().activeInHierarchy());
    EXPECT_TRUE(picture("start-hero-stats.png"));
}

// The screens' builders name their words by term: a term missing from the English table would
// show as its key.
TEST_F(GameStartEndToEndTest, EveryWordTheScreensShowIsInTheEnglishTable)
{
    Game game;
    game.player().AdvanceFrames(2);
    std::vector<std::string> errors;
    const LocalisationTable english = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << error;
    const std::vector<LocalizedText*> texts = game.run().engine().FindAllOfType<LocalizedText>(true);
    EXPECT_FALSE(texts.empty());
    for (const LocalizedText* text : texts)
    {
        const Object& node = text->GetObject();
        EXPECT_TRUE(english.Has(text->term())) << (node.parent() ? node.parent()->name() + "/" : "")
                                               << node.name() << " shows \"" << text->term() << '"';
    }
}

// From the start to the campaign hub, answering the consent popup and the first-run popup when
// they show. The player id of the account, empty on failure.
std::string EnterCampaignHub(Game& game)
{
    if (!game.AdvanceUntil([&] { return game.LoadingReady(); }))
        return {};
    game.Read();
    if (game.ConsentShown() && !game.player().ClickNode("Accept"))
        return {};
    if (game.BetaPopupShown() && !game.player().ClickNode("Play"))
        return {};
    game.Read();
    if (!game.player().ClickNode("TouchArea") || !game.InCampaignHub())
        return {};
    return BackendManager::playerID();
}

TEST_F(GameStartEndToEndTest, ASecondStartLogsIntoTheSameAccountAndDoesNotAskConsentAgain)
{
    std::string firstId;
    {
        Game first;
        firstId = EnterCampaignHub(first);
        ASSERT_FALSE(firstId.empty());
        EXPECT_TRUE(first.consentEverShown());
    }
    {
        Game second;
        EXPECT_EQ(EnterCampaignHub(second), firstId);
        EXPECT_FALSE(second.consentEverShown());
    }
    const GameDatas::SavedDatas saved = ReadSave(m_data.path());
    EXPECT_EQ(saved.playerID, firstId);
    EXPECT_EQ(saved.sessionCount, 2u);
}

TEST_F(GameStartEndToEndTest, AFailedLoadingShowsTheFailureAndATouchLogsInAgain)
{
    {
        Game game;
        bool offline = true;
        InProcessTransport* transport = game.run().services().transport();
        ASSERT_NE(transport, nullptr);
        transport->SetFailure(
            [&offline](const BackendRequest&) -> std::optional<BackendError>
            {
                if (offline)
                    return BackendError{BackendError::Code::Transport, "no network"};
                return std::nullopt;
            });

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingFailed(); }));
        EXPECT_FALSE(game.loading().initComplete());
        EXPECT_FALSE(game.BetaPopupShown());
        EXPECT_FALSE(game.ConsentShown());

        offline = false;
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("TouchArea"));
        EXPECT_EQ(game.Status(), LoadingPanel::kLoadingTerm);
        EXPECT_FALSE(game.InCampaignHub());

        EXPECT_FALSE(EnterCampaignHub(game).empty());
        // After a failed loading the ads, and their consent question, wait for the next run.
        EXPECT_FALSE(game.consentEverShown());
    }
    EXPECT_FALSE(ReadSave(m_data.path()).playerID.empty());
}

TEST_F(GameStartEndToEndTest, TheSessionCountIsOnDiskBeforeAnyQuit)
{
    Game game;
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingReady(); }));
    // A kill now must not lose this launch: the file already counts it.
    EXPECT_EQ(ReadSave(m_data.path()).sessionCount, 1u);
}

TEST_F(GameStartEndToEndTest, WithoutABackendEveryRetryShowsTheFailureAndTheScreenStaysUsable)
{
    {
        std::ofstream key(m_data.path() / ReceiptKey::kFileName);
        key << "not a key\n";
    }
    Game game;
    ASSERT_EQ(game.run().services().transport(), nullptr);
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingFailed(); }));
    for (int retry = 0; retry < 2; ++retry)
    {
        SCOPED_TRACE(retry);
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("TouchArea"));
        EXPECT_TRUE(game.LoadingFailed());
        EXPECT_TRUE(game.loading().m_modalCloseButton->isInteractable());
        EXPECT_FALSE(game.InCampaignHub());
        EXPECT_FALSE(game.run().engine().quitRequested());
    }
}

TEST_F(GameStartEndToEndTest, TheMainSceneHoldsTheSoundServiceWithTheSavedVolumesBeforeAnySound)
{
    SoundManagerSettings muted;
    muted.MusicOn = false;
    const std::filesystem::path folder = m_data.path() / "SavedData" / "SoundManager";
    std::filesystem::create_directories(folder);
    {
        const std::vector<std::uint8_t> bytes = Nrbf::WriteClass(muted.ToRecord());
        std::ofstream file(folder / "sound.settings", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Game game;
    EXPECT_NE(game.run().engine().FindFirstOfType<SoundManager>(true), nullptr);
    EXPECT_FLOAT_EQ(*AudioSystem::Current().mixer().GetFloat("MusicVolume"), -80.0f);
    EXPECT_TRUE(AudioSystem::Current().mixer().GetFloat("MasterVolume").has_value());
}

// A JSON text nested far deeper than a recursive parser, copy or destructor survives.
std::string DeeplyNestedJson()
{
    constexpr std::size_t kLevels = 52'500;
    return "{\"x\":" + std::string(kLevels, '[') + std::string(kLevels, ']') + ",\"y\":0}";
}

struct NestedFileCase
{
    const char* name;
    // Plants the text where the game or its admin tool reads it.
    void (*plant)(const std::filesystem::path& data, const std::string& text);
};

void PlantSaveFile(const std::filesystem::path& data, const std::string& text)
{
    ASSERT_EQ(Files::WriteAtomic(data / GameDatas::kSaveFileName, text), Files::Error::None);
}

// A copy of the shipped content whose third world is the nested text, as title data serves it.
void PlantTitleData(const std::filesystem::path& data, const std::string& text)
{
    const std::filesystem::path content = data / "content";
    std::filesystem::copy(ContentFolder::Path(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "backend" / BackendContent::kTitleDataFile;
    std::ifstream in(file);
    nlohmann::ordered_json titleData = nlohmann::ordered_json::parse(in);
    titleData["World3"] = text;
    ASSERT_EQ(Files::WriteAtomic(file, titleData.dump(2)), Files::Error::None);
    setenv("OSTRELFANE_CONTENT_DIR", content.c_str(), 1);
}

void UploadCatalog(const std::filesystem::path& data, const std::string& text)
{
    const std::filesystem::path file = data / "uploaded-catalog.json";
    ASSERT_EQ(Files::WriteAtomic(file, text), Files::Error::None);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(BackendAdmin::Run({"--data-dir", data.string(), "--replace-catalog", "Items", file.string()},
                                std::nullopt, ContentFolder::Path() / "backend", out, err),
              1);
    EXPECT_NE(err.str().find("nested"), std::string::npos) << err.str();
}

class DeeplyNestedFileTest : public GameStartEndToEndTest,
                             public ::testing::WithParamInterface<NestedFileCase>
{
protected:
    ~DeeplyNestedFileTest() override { unsetenv("OSTRELFANE_CONTENT_DIR"); }
};

TEST_P(DeeplyNestedFileTest, IsRefusedAndTwoStartsAfterItReachTheCampaignHub)
{
    GetParam().plant(m_data.path(), DeeplyNestedJson());
    std::string firstId;
    {
        Game first;
        firstId = EnterCampaignHub(first);
        EXPECT_FALSE(firstId.empty());
    }
    {
        Game second;
        EXPECT_EQ(EnterCampaignHub(second), firstId);
    }
    EXPECT_EQ(ReadSave(m_data.path()).sessionCount, 2u);
}

constexpr NestedFileCase kNestedFiles[] = {
    {"SaveFile", PlantSaveFile},
    {"TitleData", PlantTitleData},
    {"UploadedCatalog", UploadCatalog},
};

INSTANTIATE_TEST_SUITE_P(Files, DeeplyNestedFileTest, ::testing::ValuesIn(kNestedFiles),
                         [](const ::testing::TestParamInfo<NestedFileCase>& info)
                         { return info.param.name; });

} // namespace
} // namespace ostrel
