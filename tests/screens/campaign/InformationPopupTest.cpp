/*
 * Runs the real game against content whose title data demands version 9.0 and checks the notice
 * that follows, both as strings and as drawn pixels. ScopedContent prepares an edited copy of the
 * content and points the game at it through an environment variable, so it has to exist before the
 * game is created. The test accepts the privacy popup first, waits for the notice, then takes a
 * picture. HasInk searches that picture for the words.
 */
#include "framework/InformationPopup.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Files.h"
#include "engine/json/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GDPRPopup.h"
#include "framework/UiTheme.h"
#include "services/backend/BackendContent.h"
#include "tests/screens/campaign/HubGame.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace ostrel
{
namespace
{

using testing::HubGame;
using testing::TempDataDir;

// The shipped content copied under `data` with some title data replaced, read by the game and
// the backend stand-in until it goes.
class ScopedContent
{
public:
    ScopedContent(const std::filesystem::path& data, const nlohmann::ordered_json& titleData)
    {
        // The edit is made on a copy, so the shipped files stay as they are for other tests.
        const std::filesystem::path content = data / "content";
        std::filesystem::copy(ContentFolder::Path(), content, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = content / "backend" / BackendContent::kTitleDataFile;
        JsonProblems problems;
        std::optional<nlohmann::ordered_json> shipped =
            JsonText::ReadFile<nlohmann::ordered_json>(file, file.string(), problems);
        EXPECT_TRUE(shipped && problems.empty()) << file;
        // A failed EXPECT does not leave the constructor, so this return keeps the null result
        // from being used below. The variable then stays unset.
        if (!shipped)
            return;
        // Replaces whole values by top-level key and keeps the other keys: a "currentVersion" of
        // "9.0" changes that entry alone.
        shipped->update(titleData);
        EXPECT_EQ(Files::WriteAtomic(file, shipped->dump(2)), Files::Error::None);
        setenv("OSTRELFANE_CONTENT_DIR", content.c_str(), 1);
    }
    ~ScopedContent() { unsetenv("OSTRELFANE_CONTENT_DIR"); }
    // A copy would unset the variable in its destructor while the first object still needs it.
    ScopedContent(const ScopedContent&) = delete;
    ScopedContent& operator=(const ScopedContent&) = delete;
};

// True when some pixel of `text`'s box differs from the popup's frame: the words are drawn.
bool HasInk(const Image& picture, const Text& text)
{
    // The box measures y upwards from the bottom of the screen, but picture rows count down from
    // the top, hence the flip. On a screen 960 high, a box at y 600 with height 40 covers rows 320
    // up to 360.
    const UiRect box = text.GetObject().GetComponent<RectTransform>()->GetWorldRect();
    const int top = static_cast<int>(UiTheme::kScreenSize.y - box.y - box.height);
    // Every second row and column is sampled, which is a quarter of the pixels. The start row is
    // clamped to 0 for a box that reaches above the picture, and an empty box has no ink.
    for (int y = std::max(top, 0); y < static_cast<int>(UiTheme::kScreenSize.y - box.y); y += 2)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); x += 2)
            if (!HubGame::Near(picture.GetPixel(x, y), UiTheme::kPopupFrame))
                return true;
    return false;
}

// A server that asks for a newer game than this one: the loading screen's notice says so in its
// title and message, above its button.
class InformationPopupTest : public ::testing::Test
{
protected:
    ~InformationPopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
};

TEST_F(InformationPopupTest, TheVersionNoticeShowsItsTitleAndMessage)
{
    // The order of these locals matters. They are destroyed in reverse: the game first, then the
    // variable that names the content, and the folder last, so the files outlast their reader.
    TempDataDir folder;
    const ScopedContent content(folder.path(), {{"currentVersion", "9.0"}});
    std::string error;
    std::unique_ptr<HubGame> game = HubGame::Pictured(error, &folder);
    if (!game)
        GTEST_SKIP() << "no software renderer: " << error;
    ASSERT_TRUE(
        game->AdvanceUntil([&] { return HubGame::Shown(game->engine().FindFirstOfType<GDPRPopup>(true)); }));
    game->Read();
    ASSERT_TRUE(game->player().ClickNode("Accept"));
    const InformationPopup* notice = game->engine().FindFirstOfType<InformationPopup>(true);
    // The pointer has to be valid before the wait, because the lambda and the later reads use it.
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(game->AdvanceUntil([&] { return HubGame::Shown(notice); }));
    game->Read();

    const std::optional<Image> shown = game->TakePicture("version-notice.png");
    ASSERT_TRUE(shown);
    const Text& title = *notice->m_title->GetObject().GetComponent<Text>();
    const Text& message = *notice->m_message->GetObject().GetComponent<Text>();
    EXPECT_EQ(title.text(), "Update needed");
    EXPECT_EQ(message.text(), "A new version of the game is out. Please update it to keep playing.");
    EXPECT_TRUE(HasInk(*shown, title));
    EXPECT_TRUE(HasInk(*shown, message));
}

} // namespace
} // namespace ostrel
