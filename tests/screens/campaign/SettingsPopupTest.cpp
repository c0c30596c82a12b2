// The settings popup on the real game against the backend stand-in, played with injected touches
// from the player-info bar: the display name (sent, refused, upper-cased, redrawn on the answer),
// the avatar choice, vibration, the volumes saved by the sound service, the account reload through
// the loading screen and the account deletion; and a picture of the popup.
#include "screens/campaign/SettingsPopup.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/SoundManager.h"
#include "framework/UiTheme.h"
#include "progression/GameAssets.h"
#include "progression/GameDatas.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel
{
namespace
{

using testing::HubGame;

// Plays the settings popup in a running game and checks each change where it must arrive: in the
// popup's own widgets, on the player-info bar, and in the profile, the saved data or the sound
// settings file. Every test builds its own game and starts with OpenSettings, so none depends on
// what another one changed. Touches and keys only start an action; a test then lets time pass with
// Read, or with AdvanceUntil when the backend has to answer, before it looks at the result.
// Process-wide state outlives a game, so the fixture resets it after each test.
class SettingsPopupTest : public ::testing::Test
{
protected:
    ~SettingsPopupTest() override
    {
        // The game is a local of the test body, so it is already destroyed when this destructor
        // runs. A failed ASSERT only returns from the body, so the reset happens then too.
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    template <typename T>
    static T& Find(HubGame& game)
    {
        // The scene must already hold a T. An ASSERT cannot stand here, because it returns void
        // and this function has to return a reference.
        T* found = game.engine().FindFirstOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static GameDatas& Datas(HubGame& game) { return game.run().services().datas(); }

    // Into the hub, then the player-info bar's avatar opens the settings.
    static bool OpenSettings(HubGame& game)
    {
        // Failures come back as false, so that the caller's ASSERT_TRUE ends the test itself and
        // not just this helper.
        if (!game.EnterHub())
            return false;
        game.Read();
        if (!game.player().ClickNode("Avatar"))
            return false;
        game.Read();
        // Compares addresses: any other popup on top counts as a failure, even when the settings
        // popup exists below it.
        return game.ui().activePopup() == &Find<SettingsPopup>(game);
    }
    // The edit button (past its cool-down), the typed text, then the enter key.
    static void TypeName(HubGame& game, const std::string& typed, std::string* shownWhileTyping = nullptr)
    {
        game.Read();
        // This ASSERT leaves only TypeName; the calling test goes on and shows the failure in its
        // own checks as well.
        ASSERT_TRUE(game.player().ClickNode("EditName"));
        game.player().TypeText(typed);
        // The text has to be read before the enter key, because a refused name is replaced by the
        // saved one afterwards.
        if (shownWhileTyping != nullptr)
            *shownWhileTyping = Find<SettingsPopup>(game).m_inputNameField->text();
        // Returns without waiting. The caller advances the game itself, until the backend's answer
        // for an accepted name or by a Read for a refused one.
        game.player().PressKey(KeyCode::Enter);
    }
    static std::string BarName(HubGame& game) { return Find<PlayerInfoTopCanvas>(game).m_nameText->text(); }
};

// Sends two accepted names in a row, the second at the upper length limit, and takes the bar's
// text as the sign that the answer has arrived.
TEST_F(SettingsPopupTest, ANameOfThreeToTwentyFourLettersIsSentInCapitalsAndTheBarRedrawsItFromTheAnswer)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    int changed = 0;
    // The event is static and the listener refers to a local counter, so the listener must be gone
    // before this test's variables are.
    SettingsPopup::onNameChanged.Add([&changed] { ++changed; });
    std::string shown;
    TypeName(game, "new hero", &shown);
    EXPECT_EQ(shown, "NEW HERO") << "names are typed in capitals";
    // The bar only changes once the stand-in has answered with the stored name.
    ASSERT_TRUE(game.AdvanceUntil([&] { return BarName(game) == "NEW HERO"; }));
    EXPECT_EQ(game.profile().displayName, "NEW HERO");
    // One accepted name raises the event exactly once, although the name is typed letter by
    // letter.
    EXPECT_EQ(changed, 1);

    // 24 characters is the longest accepted name; the next test shows that 25 are refused.
    const std::string longest(24, 'Z');
    TypeName(game, longest);
    ASSERT_TRUE(game.AdvanceUntil([&] { return BarName(game) == longest; }));
    EXPECT_FALSE(Find<SettingsPopup>(game).m_nameRefusedText->GetObject().activeSelf());
    SettingsPopup::onNameChanged.Clear();
}

// Types four unusable names one after another into the same open popup. None of them may change
// the saved name, so every round starts from the same state.
TEST_F(SettingsPopupTest, ANameThatCannotBeSentBringsTheNameBackWithTheRefusedLine)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    // A copy, not a reference: compared with itself, the profile's name could never show a change.
    const std::string before = game.profile().displayName;
    const SettingsPopup& popup = Find<SettingsPopup>(game);
    struct Case
    {
        std::string typed;
        bool refusedLine;
    };
    // Two letters are one too few and 25 one too many, while "<HERO>" has a fitting length and
    // fails on its characters. The empty entry brings the old name back without a message; coming
    // after a refused name, it also proves that the line is hidden again.
    for (const Case& name :
         {Case{"AB", true}, Case{std::string(25, 'Y'), true}, Case{"<HERO>", true}, Case{"", false}})
    {
        TypeName(game, name.typed);
        game.Read();
        EXPECT_EQ(popup.m_inputNameField->text(), before) << name.typed;
        EXPECT_EQ(popup.m_nameRefusedText->GetObject().activeSelf(), name.refusedLine) << name.typed;
        EXPECT_EQ(game.profile().displayName, before) << name.typed;
        EXPECT_EQ(BarName(game), before) << name.typed;
    }
    EXPECT_EQ(popup.m_inputNameField->textComponent->color, Color::White()) << "the edit colour ends";
}

// Picks the second avatar in the selection popup and follows it to the saved id, the two selection
// buttons, the bar and the settings popup.
TEST_F(SettingsPopupTest, TheChosenAvatarIsSavedAndShownOnTheBar)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    ASSERT_TRUE(game.player().ClickNode("EditAvatar"));
    game.Read();
    const auto& avatars = Find<AvatarSelectionPopup>(game);
    ASSERT_EQ(game.ui().activePopup(), &avatars);
    ASSERT_GE(avatars.m_listAvatarBtn.size(), 2u);
    // The chosen avatar is recognised by its disabled button. After the tap the two buttons must
    // have swapped states.
    EXPECT_FALSE(avatars.m_listAvatarBtn[0]->IsInteractable()) << "the saved avatar is the chosen one";
    EXPECT_TRUE(avatars.m_listAvatarBtn[1]->IsInteractable());

    ASSERT_TRUE(game.player().ClickNode("Avatar1"));
    game.Read();
    EXPECT_EQ(Datas(game).avatarID(), 1);
    EXPECT_TRUE(avatars.m_listAvatarBtn[0]->IsInteractable());
    EXPECT_FALSE(avatars.m_listAvatarBtn[1]->IsInteractable());
    // Index 1 links the node "Avatar1", the saved id and this entry of the asset list, so both
    // pictures are compared with the same texture name.
    const std::string& second = game.run().services().assets().avatars().at(1);
    EXPECT_EQ(Find<PlayerInfoTopCanvas>(game).m_avatarImage->sprite.texture, second);
    EXPECT_EQ(Find<SettingsPopup>(game).m_editAvatarIcon->sprite.texture, second);
}

// The dot rests at x = 40 when vibration is on and at x = -40 when it is off; the test switches
// off and then on again.
TEST_F(SettingsPopupTest, TheVibrationSwitchSlidesItsDotAndSavesThePreference)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    const SettingsRadialElement& vibration = *Find<SettingsPopup>(game).m_vibrationBtn;
    ASSERT_TRUE(Datas(game).isVibrationActive());
    EXPECT_FLOAT_EQ(vibration.m_DotRectTfm->anchoredPosition.x, 40.0f);

    ASSERT_TRUE(game.player().ClickNode("Vibration"));
    // Checked straight after the tap, before any Read: a dot already at -40 would have jumped. The
    // Read that follows gives the slide time to end.
    EXPECT_GT(vibration.m_DotRectTfm->anchoredPosition.x, -40.0f) << "the dot slides, it does not jump";
    game.Read();
    EXPECT_FALSE(Datas(game).isVibrationActive());
    // The preference must also reach the platform's haptics, not just the saved data.
    EXPECT_FALSE(Platform::haptics().IsActive());
    EXPECT_FLOAT_EQ(vibration.m_DotRectTfm->anchoredPosition.x, -40.0f);
    EXPECT_EQ(vibration.m_radialBackColorImg->color, vibration.m_offColor);

    ASSERT_TRUE(game.player().ClickNode("Vibration"));
    game.Read();
    EXPECT_TRUE(Datas(game).isVibrationActive());
    EXPECT_FLOAT_EQ(vibration.m_DotRectTfm->anchoredPosition.x, 40.0f);
}

TEST_F(SettingsPopupTest, TheVolumesAreTheSoundServicesAndSavedInItsSettingsFile)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    SettingsPopup& popup = Find<SettingsPopup>(game);
    // A reference to the sound service's live settings, so later checks see each change without
    // fetching them again.
    SoundManagerSettings& stored = SoundManager::Instance()->settingsInfo->Settings;
    // Loads the file into a fresh object on every call. Comparing it with the live settings tells
    // a saved change from one that is only in memory.
    const auto saved = []
    {
        SoundManagerSettingsInfo file;
        EXPECT_TRUE(file.LoadSoundSettings());
        return file.Settings;
    };

    // The mute button mutes a heard track and unmutes a muted one.
    ASSERT_TRUE(game.player().ClickNode("MusicMute"));
    game.Read();
    EXPECT_FALSE(stored.MusicOn);
    EXPECT_FALSE(saved().MusicOn);
    EXPECT_EQ(popup.m_musicSlider->m_icon->sprite.texture, popup.m_musicSlider->m_offOnSpriteArray[0]);
    ASSERT_TRUE(game.player().ClickNode("MusicMute"));
    game.Read();
    EXPECT_TRUE(saved().MusicOn);
    // Unmuting must bring back an audible volume, not just the flag; the icon moves from entry 0
    // (off) to entry 1 (on).
    EXPECT_GT(popup.m_musicSlider->m_slider->value(), 0.5f);
    EXPECT_EQ(popup.m_musicSlider->m_icon->sprite.texture, popup.m_musicSlider->m_offOnSpriteArray[1]);

    // A drag to the slider's left quarter sets the sound effects' volume.
    const std::optional<Vec2> sfx = Canvas::FindNodeInputPoint(game.engine(), "SfxSlider");
    ASSERT_TRUE(sfx);
    // A drag of 55 units to the left ends where the slider reads about 0.25; the tolerance accepts
    // 0.20 to 0.30.
    game.player().Drag(*sfx, *sfx - Vec2{55.0f, 0.0f});
    game.Read();
    EXPECT_NEAR(stored.SfxVolume, 0.25f, 0.05f);
    EXPECT_NEAR(saved().SfxVolume, 0.25f, 0.05f);

    // The icon counts a volume at the mute value as muted.
    SettingsSoundSliderElement& element = *popup.m_sfxSlider;
    // Takes the two sides of the limit: 0.01 still shows the muted picture, 0.02 the audible one.
    for (const auto& [volume, picture] : {std::pair{0.01f, 0}, std::pair{0.02f, 1}})
    {
        element.m_slider->SetValue(volume);
        element.UpdateIcon();
        EXPECT_EQ(element.m_icon->sprite.texture, element.m_offOnSpriteArray.at(picture)) << volume;
    }
}

// Reloads with an id that has no account, which keeps the loading panel up long enough to try a
// touch and then ends in its failed state.
TEST_F(SettingsPopupTest, AReloadWaitsOnTheLoadingScreenWithNoTouchIntoTheOldAccount)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    const SettingsPopup& popup = Find<SettingsPopup>(game);
    const std::string own = Datas(game).playerID();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(popup.m_inputIDField->text(), own) << "the id field shows the account's transfer code";
    EXPECT_FALSE(popup.m_reloadAccountBtn->IsInteractable());

    ASSERT_TRUE(game.player().ClickNode("PlayerIdField"));
    // Typing appends to the id already in the field. One extra letter makes it differ from the
    // saved id and enables the button; deleting that letter disables it again.
    game.player().TypeText("X");
    EXPECT_TRUE(popup.m_reloadAccountBtn->IsInteractable());
    game.player().PressKey(KeyCode::Backspace);
    EXPECT_FALSE(popup.m_reloadAccountBtn->IsInteractable()) << "the saved id again";
    game.player().TypeText("NOSUCHACCOUNT");
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("ReloadAccount"));

    LoadingPanel& loading = Find<LoadingPanel>(game);
    EXPECT_EQ(game.ui().currentPanel(), &loading);
    EXPECT_FALSE(loading.initComplete());
    EXPECT_FALSE(loading.m_modalCloseButton->IsInteractable());
    EXPECT_EQ(loading.m_loadingTextLocalisation->term(), LoadingPanel::kLoadingTerm);
    EXPECT_FALSE(HubGame::Shown(&Find<PlayerInfoTopCanvas>(game)));
    // The click's result is left unchecked on purpose: whether or not the touch lands, the loading
    // panel must stay current.
    game.player().ClickNode("TouchArea");
    EXPECT_EQ(game.ui().currentPanel(), &loading) << "a touch while loading does not enter the hub";

    // An id without an account ends in the failed state.
    ASSERT_TRUE(game.AdvanceUntil(
        [&] { return loading.m_loadingTextLocalisation->term() == LoadingPanel::kConnectionFailedTerm; }));
    // The field held the old id when the text was typed, so the requested id is both joined. It is
    // stored even though the connection failed.
    EXPECT_EQ(Datas(game).playerID(), own + "NOSUCHACCOUNT");
}

// Follows the deletion from the busy indicator to the quit request, then checks that the indicator
// is gone and the id emptied.
TEST_F(SettingsPopupTest, ADeletedAccountQuitsTheGameAndForgetsItsId)
{
    HubGame game;
    ASSERT_TRUE(OpenSettings(game));
    // Without an id at the start, the empty id at the end would prove nothing.
    ASSERT_FALSE(Datas(game).playerID().empty());
    ASSERT_TRUE(game.player().ClickNode("DeleteAccount"));
    EXPECT_TRUE(game.ui().isProcessingPopupOpen());
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.engine().quitRequested(); }));
    EXPECT_FALSE(game.ui().isProcessingPopupOpen());
    EXPECT_EQ(Datas(game).playerID(), "") << "the next start makes a new account";
}

TEST_F(SettingsPopupTest, TheSettingsPicture)
{
    std::string error;
    std::unique_ptr<HubGame> game = HubGame::Pictured(error);
    // A machine that cannot render skips the test instead of failing it; the reason comes back in
    // error.
    if (!game)
        GTEST_SKIP() << "no software renderer: " << error;
    ASSERT_TRUE(OpenSettings(*game));
    game->Read();
    const std::optional<Image> picture = game->TakePicture("settings.png");
    ASSERT_TRUE(picture);
    // Two samples together show the layering: inside the name field the popup's frame colour must
    // be covered, while at the popup's free spot it must show.
    EXPECT_FALSE(HubGame::Near(game->ColourAt(*picture, "NameField", {-100.0f, 0.0f}), UiTheme::kPopupFrame));
    EXPECT_TRUE(
        HubGame::Near(game->ColourAt(*picture, "SettingsPopup", {0.0f, 200.0f}), UiTheme::kPopupFrame));
}

} // namespace
} // namespace ostrel
