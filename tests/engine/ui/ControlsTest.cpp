#include "engine/core/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostrel;
using ostrel::testing::UiFixture;
using ::testing::ElementsAre;

namespace
{

class Controls : public UiFixture
{
protected:
    Controls() : system(*engine.CreateObject("EventSystem")->AddComponent<EventSystem>()) {}

    EventSystem& system;
};

// Puts the previous lookup back when the test ends.
class LookupScope
{
public:
    explicit LookupScope(LocalizedText::Lookup lookup)
        : m_previous(LocalizedText::SetLookup(std::move(lookup)))
    {
    }
    ~LookupScope() { LocalizedText::SetLookup(std::move(m_previous)); }
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;

private:
    LocalizedText::Lookup m_previous;
};

} // namespace

TEST_F(Controls, SliderFollowsTheTouchAlongItsFillAreaAndMovesItsFill)
{
    UiImage& area = ImageBox(root(), "Slider", {100.0f, 100.0f}, {200.0f, 20.0f});
    auto* slider = area.GetObject().AddComponent<Slider>();
    RectTransform& fill = UiFactory::CreateNode(area.GetObject(), "Fill");
    fill.SetStretchToParent();
    slider->fillRect = &fill;
    slider->SetRange(0.0f, 10.0f);
    std::vector<float> values;
    slider->onValueChanged.Add([&values](float value) { values.push_back(value); });

    system.PointerDown(0, {150.0f, 110.0f});
    system.PointerMove(0, {400.0f, 110.0f}); // past the end: the maximum
    system.PointerUp(0, {400.0f, 110.0f});
    EXPECT_THAT(values, ElementsAre(2.5f, 10.0f));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);

    slider->wholeNumbers = true;
    slider->SetValue(4.5f); // rounds half to even
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.4f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetRange(8.0f, 2.0f); // swapped ends; the value stays inside
    EXPECT_FLOAT_EQ(slider->minValue(), 2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);

    slider->direction = Slider::Direction::RightToLeft;
    system.PointerDown(0, {150.0f, 110.0f});
    system.PointerUp(0, {150.0f, 110.0f});
    EXPECT_FLOAT_EQ(slider->value(), 6.0f); // 3/4 of the way from the right end
}

TEST_F(Controls, ToggleFlipsOnTapOnlyWhileInteractableAndShowsItsCheck)
{
    UiImage& box = ImageBox(root(), "Toggle", {0.0f, 0.0f}, {50.0f, 50.0f});
    auto* toggle = box.GetObject().AddComponent<Toggle>();
    auto* check = UiFactory::CreateNode(box.GetObject(), "Check").GetObject().AddComponent<UiImage>();
    check->raycastTarget = false;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> states;
    toggle->onValueChanged.Add([&states](bool on) { states.push_back(on); });

    system.PointerDown(0, {25.0f, 25.0f});
    system.PointerUp(0, {25.0f, 25.0f});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->IsEnabled());
    box.GetObject().AddComponent<CanvasGroup>()->interactable = false;
    system.PointerDown(0, {25.0f, 25.0f});
    system.PointerUp(0, {25.0f, 25.0f});
    toggle->SetIsOn(false);
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_THAT(states, ElementsAre(true, false));
}

TEST_F(Controls, InputFieldTakesTypedTextWithinItsRulesWhileFocused)
{
    UiImage& box = ImageBox(root(), "Field", {0.0f, 0.0f}, {200.0f, 40.0f});
    auto* field = box.GetObject().AddComponent<InputField>();
    auto* label = UiFactory::CreateNode(box.GetObject(), "Label").GetObject().AddComponent<Text>();
    auto* hint = UiFactory::CreateNode(box.GetObject(), "Hint").GetObject().AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&ended](const std::string& text) { ended.push_back(text); });

    system.SubmitText("ignored"); // not focused yet
    EXPECT_EQ(field->text(), "");
    system.PointerDown(0, {10.0f, 10.0f});
    system.PointerUp(0, {10.0f, 10.0f});
    ASSERT_TRUE(field->isFocused());

    // Control characters and broken UTF-8 are dropped; the limit counts characters, not bytes.
    system.SubmitText("h\xC3\xA9\n\xFF\xE2\x82");
    system.SubmitText("llo world");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(label->text(), field->text());
    EXPECT_FALSE(hint->IsEnabled());
    system.SubmitBackspace();
    system.SubmitBackspace();
    system.SubmitBackspace();
    system.SubmitBackspace(); // erases the two-byte character whole
    EXPECT_EQ(field->text(), "h");

    // A press elsewhere ends the edit.
    system.PointerDown(0, {400.0f, 400.0f});
    system.PointerUp(0, {400.0f, 400.0f});
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ended, ElementsAre("h"));

    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-12a-3");
    EXPECT_EQ(field->text(), "-123");
}

TEST_F(Controls, InputFieldTypesTheInputLayersTextNotItsKeys)
{
    Input input(engine);
    InputTestDriver driver(engine, input);
    UiImage& box = ImageBox(root(), "Field", {0.0f, 900.0f}, {200.0f, 40.0f}); // 20..60 from the top
    auto* field = box.GetObject().AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Add([&ended](const std::string& text) { ended.push_back(text); });
    driver.Tap({10.0f, 40.0f});
    ASSERT_TRUE(field->isFocused());

    driver.PressKey(KeyCode::A); // a key is not a character: the keyboard layout decides that
    driver.TypeText("\xC3\xA9t\xC3\xA9");
    driver.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "\xC3\xA9t");
    driver.PressKey(KeyCode::Enter);
    EXPECT_FALSE(field->isFocused());
    driver.TypeText("x");
    EXPECT_THAT(ended, ElementsAre("\xC3\xA9t"));
    EXPECT_EQ(field->text(), "\xC3\xA9t");
}

TEST_F(Controls, LocalizedTextShowsTheTermWithItsParametersThroughTheLookup)
{
    LookupScope scope(
        [](std::string_view term, std::span<const LocalizedText::Parameter> parameters)
        {
            std::string text = "[" + std::string(term) + "]";
            for (const auto& parameter : parameters)
                text += " " + parameter.name + "=" + parameter.value;
            return text;
        });
    RectTransform& node = UiFactory::CreateNode(root(), "Title");
    auto* text = node.GetObject().AddComponent<Text>();
    text->SetText("placeholder");
    auto* localized = node.GetObject().AddComponent<LocalizedText>();
    EXPECT_EQ(text->text(), "") << "no term yet: nothing is looked up";
    localized->SetTerm("LEVEL_TITLE");
    localized->SetParameter("LEVEL", "3");
    localized->SetParameter("LEVEL", "4");
    EXPECT_EQ(text->text(), "[LEVEL_TITLE] LEVEL=4");
    EXPECT_EQ(LocalizedText::Translate("ATK_SHORT"), "[ATK_SHORT]") << "a term read without a text";

    LocalizedText::SetLookup({});
    node.GetObject().SetActive(false);
    node.GetObject().SetActive(true);
    EXPECT_EQ(text->text(), "LEVEL_TITLE");
    EXPECT_EQ(LocalizedText::Translate("ATK_SHORT"), "ATK_SHORT");
}

TEST_F(Controls, TweensMoveAnchoredPositionsAndFadeGroupsAndDieWithTheirNode)
{
    RectTransform& panel = Box(root(), "Panel", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* group = panel.GetObject().AddComponent<CanvasGroup>();
    UiTweens::AnchorPosY(panel, 60.0f, 1.0f).SetEase(Ease::Linear);
    UiTweens::Fade(*group, 0.0f, 0.5f);
    engine.RunFrames(30);
    EXPECT_NEAR(panel.anchoredPosition.y, 30.0f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-6f);

    engine.Destroy(&panel.GetObject());
    engine.RunFrames(40); // the position tween is linked to the node: it stops, nothing is touched
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}
