// The fight panel's toggles: a click through the push button flips the saved flag of the
// button's kind, raises OnClick once the flag holds its new value, and shows one graphic.
#include "staging/AutoToggleButton.h"
#include "engine/core/Engine.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "progression/GameDatas.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

class AutoToggleButtonTest : public ::testing::Test
{
protected:
    AutoToggleButtonTest() { Platform::UseStandIns(); }

    AutoToggleButton& MakeToggle(AutoToggleButton::ToggleType type)
    {
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Canvas");
        Engine::BuildScope build(engine);
        RectTransform& node = UiFactory::CreateNode(canvas.GetObject(), "Toggle", {120.0f, 120.0f});
        node.GetObject().AddComponent<UiImage>();
        auto* button = node.GetObject().AddComponent<PushButton>();
        button->delayBeforeClickingAgain = 0.0f;
        auto* toggle = node.GetObject().AddComponent<AutoToggleButton>();
        toggle->m_toggleType = type;
        toggle->m_pushButton = button;
        toggle->m_onGraphic = &UiFactory::CreateNode(node.GetObject(), "On").GetObject();
        toggle->m_offGraphic = &UiFactory::CreateNode(node.GetObject(), "Off").GetObject();
        toggle->datas = &datas;
        return *toggle;
    }

    // The click a player gives the button, then a frame for its cool-down to end.
    void Click(AutoToggleButton& toggle)
    {
        toggle.m_pushButton->OnClick();
        engine.Step();
    }

    static bool Shows(const AutoToggleButton& toggle, bool on)
    {
        return toggle.m_onGraphic->activeSelf() == on && toggle.m_offGraphic->activeSelf() == !on;
    }

    testing::TempDataDir folder;
    MemoryPreferences preferences;
    GameDatas datas{preferences, folder.path()};
    Engine engine;
};

TEST_F(AutoToggleButtonTest, DoubleSpeedFlipsTheSavedFlagAndComesBackAfterTwoClicks)
{
    AutoToggleButton& toggle = MakeToggle(AutoToggleButton::ToggleType::x2);
    toggle.Init();
    ASSERT_FALSE(datas.x2Combat());
    EXPECT_TRUE(Shows(toggle, false));

    std::vector<bool> seen;
    toggle.OnClick.Add([&] { seen.push_back(datas.x2Combat()); });
    Click(toggle);
    EXPECT_TRUE(datas.x2Combat());
    EXPECT_TRUE(Shows(toggle, true));
    Click(toggle);
    EXPECT_FALSE(datas.x2Combat());
    EXPECT_TRUE(Shows(toggle, false));
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "raised twice, each after the flag changed";
    EXPECT_TRUE(datas.autoPlayCombat()) << "the other flag stays";
}

TEST_F(AutoToggleButtonTest, AutoPlayFlipsItsPreferenceAndInitShowsTheCurrentSetting)
{
    AutoToggleButton& toggle = MakeToggle(AutoToggleButton::ToggleType::Auto);
    toggle.Init();
    EXPECT_TRUE(Shows(toggle, true)) << "auto-play is on by default";
    Click(toggle);
    EXPECT_FALSE(datas.autoPlayCombat());
    EXPECT_FALSE(datas.x2Combat());
    EXPECT_TRUE(Shows(toggle, false));
    datas.SetAutoPlayCombat(true);
    toggle.Init();
    EXPECT_TRUE(Shows(toggle, true));
}

} // namespace
} // namespace ostrel
