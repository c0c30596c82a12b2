#include "framework/PushButton.h"

#include "engine/core/Engine.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/AdAvailability.h"
#include "framework/ClickSoundSlider.h"
#include "framework/SwitchButton.h"
#include "framework/UIServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel
{
namespace
{

class PushButtonTest : public ::testing::Test
{
protected:
    explicit PushButtonTest(EngineSettings settings = {}) : engine(settings)
    {
        Platform::UseStandIns();
        AdAvailability::Publish(false);
        m_soundToken =
            UIServices::playSound.Add([this](UIServices::Sound sound) { sounds.push_back(sound); });
        m_clickToken =
            UIServices::buttonClicked.Add([this](const std::string& name) { clickReports.push_back(name); });
        canvas = &UiFactory::CreateCanvas(engine, "Canvas");
    }
    ~PushButtonTest() override
    {
        UIServices::playSound.Remove(m_soundToken);
        UIServices::buttonClicked.Remove(m_clickToken);
        UIServices::preferences = nullptr;
        Platform::UseStandIns();
    }

    PushButton& MakeButton(const std::string& name = "PlayButton")
    {
        RectTransform& node = UiFactory::CreateNode(canvas->GetObject(), name, {200.0f, 100.0f});
        node.GetObject().AddComponent<UiImage>();
        return *node.GetObject().AddComponent<PushButton>();
    }

    std::size_t hapticTaps() const
    {
        return static_cast<const LoggingHaptics&>(Platform::haptics()).played().size();
    }

    void Frames(int count) { engine.RunFrames(static_cast<std::uint64_t>(count)); }

    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<UIServices::Sound> sounds;
    std::vector<std::string> clickReports;

private:
    EventToken m_soundToken = 0;
    EventToken m_clickToken = 0;
};

TEST_F(PushButtonTest, ATapThroughTheEventSystemIsAcceptedOnceWithItsFeedback)
{
    auto* events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    PushButton& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    events->PointerDown(0, {270.0f, 480.0f});
    events->PointerUp(0, {270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickReports, std::vector<std::string>{"PlayButton"});
    EXPECT_EQ(sounds, std::vector<UIServices::Sound>{UIServices::Sound::MenuFeedback});
    EXPECT_EQ(hapticTaps(), 1u);
}

TEST_F(PushButtonTest, ASecondTapWithinTheCoolDownIsIgnoredEntirely)
{
    PushButton& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    button.OnClick();
    Frames(30);
    button.OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickReports.size(), 1u);
    EXPECT_EQ(sounds.size(), 1u);

    Frames(40);
    button.OnClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PushButtonTest, AtTimeScaleZeroTheCoolDownHoldsUntilTimeRunsOrTheButtonIsReactivated)
{
    PushButton& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    engine.time().timeScale = 0.0f;

    button.OnClick();
    Frames(600);
    button.OnClick();
    EXPECT_EQ(clicks, 1);

    button.GetObject().SetActive(false);
    button.GetObject().SetActive(true);
    button.OnClick();
    EXPECT_EQ(clicks, 2);

    engine.time().timeScale = 1.0f;
    Frames(70);
    button.OnClick();
    EXPECT_EQ(clicks, 3);
}

TEST_F(PushButtonTest, EachRolePlaysItsSoundAndAButtonWithoutSubscribersOnlyReportsTheClick)
{
    const std::vector<std::pair<PushButton::CallbackType, std::vector<UIServices::Sound>>> cases{
        {PushButton::CallbackType::MenuTab, {UIServices::Sound::MenuFeedback}},
        {PushButton::CallbackType::Selection, {UIServices::Sound::SelectionFeedback}},
        {PushButton::CallbackType::Close, {UIServices::Sound::ClosingFeedback}},
        {PushButton::CallbackType::Validation, {UIServices::Sound::ValidationFeedback}},
        {PushButton::CallbackType::Other, {}},
    };
    for (const auto& [type, expected] : cases)
    {
        sounds.clear();
        PushButton& button = MakeButton();
        button.m_callbackType = type;
        button.onClick.Add([] {});
        button.OnClick();
        EXPECT_EQ(sounds, expected) << static_cast<int>(type);
    }

    sounds.clear();
    clickReports.clear();
    const std::size_t tapsBefore = hapticTaps();
    PushButton& silent = MakeButton("Silent");
    silent.OnClick();
    EXPECT_EQ(clickReports, std::vector<std::string>{"Silent"});
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(hapticTaps(), tapsBefore);
}

TEST_F(PushButtonTest, AHandlerThatDestroysTheButtonEndsTheClickSafely)
{
    PushButton& button = MakeButton("Closing");
    button.onClick.Add([&] { engine.Destroy(&button.GetObject()); });
    button.OnClick();
    EXPECT_EQ(clickReports, std::vector<std::string>{"Closing"});
    EXPECT_TRUE(sounds.empty());
}

class PushButtonHoldTest : public PushButtonTest
{
protected:
    PushButtonHoldTest() : PushButtonTest(EngineSettings{.frameStep = 0.125}) {}
};

TEST_F(PushButtonHoldTest, HoldingRepeatsAfterTheDelayThenOncePerPeriodOnScaledTime)
{
    PushButton& button = MakeButton();
    button.m_repeatOnHold = true;
    button.m_holdDelay = 0.5f;
    button.m_holdFrequency = 0.25f;
    button.delayBeforeClickingAgain = 0.0f;
    std::vector<std::uint64_t> clickFrames;
    button.onClick.Add([&] { clickFrames.push_back(engine.time().frameCount); });
    Frames(1);
    const std::uint64_t start = engine.time().frameCount;

    PointerEventData data;
    button.OnPointerDown(data);
    Frames(10);
    std::vector<std::uint64_t> relative;
    for (const auto frame : clickFrames)
        relative.push_back(frame - start);
    EXPECT_EQ(relative, (std::vector<std::uint64_t>{4, 7, 10}));

    engine.time().timeScale = 0.0f;
    Frames(20);
    EXPECT_EQ(clickFrames.size(), 3u);

    engine.time().timeScale = 1.0f;
    button.OnPointerUp(data);
    Frames(10);
    EXPECT_EQ(clickFrames.size(), 3u);
    EXPECT_FALSE(button.isHolding());
}

TEST_F(PushButtonTest, AnAdButtonFollowsRewardedVideoAvailability)
{
    PushButton& button = MakeButton();
    Object* veil = engine.CreateObject("Veil", &button.GetObject());
    Object* animated = engine.CreateObject("Visual", &button.GetObject());
    button.m_blackVeilObject = veil;
    button.m_animationTransform = animated;
    button.SetBouncing(true);
    Frames(1);
    EXPECT_TRUE(button.isBounceRunning());

    button.SetAdsButton(true);
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(veil->activeSelf());
    EXPECT_FALSE(button.isBounceRunning());

    AdAvailability::Publish(true);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(veil->activeSelf());
    EXPECT_TRUE(button.isBounceRunning());

    AdAvailability::Publish(false);
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(veil->activeSelf());
    EXPECT_FALSE(button.isBounceRunning());
    EXPECT_EQ(animated->transform().localScale, Vec3::One());

    // The wanted state still counts while a video is available.
    button.SetInteractable(false);
    AdAvailability::Publish(true);
    EXPECT_FALSE(button.interactable);
}

TEST_F(PushButtonTest, PressAndClickAnimationsRunOnRealTime)
{
    PushButton& button = MakeButton();
    Object* animated = engine.CreateObject("Visual", &button.GetObject());
    button.m_animationTransform = animated;
    button.m_bounceOnClick = true;
    engine.time().timeScale = 0.0f;

    PointerEventData data;
    button.OnPointerDown(data);
    Frames(12);
    EXPECT_NEAR(animated->transform().localScale.x, 0.85f, 1e-4f);
    button.OnPointerUp(data);
    Frames(12);
    EXPECT_NEAR(animated->transform().localScale.x, 1.0f, 1e-4f);
}

TEST_F(PushButtonTest, BadgeSelectedMarkerAndHide)
{
    PushButton& button = MakeButton();
    Object* badge = engine.CreateObject("Badge", &button.GetObject());
    Object* count = engine.CreateObject("Count", badge);
    button.m_notificationParent = badge;
    button.m_notificationText = count->AddComponent<Text>();
    badge->SetActive(false);

    button.ShowNotification(0);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(count->activeSelf());
    button.ShowNotification(12);
    EXPECT_TRUE(count->activeSelf());
    EXPECT_EQ(button.m_notificationText->text(), "12");
    button.HideNotification();
    EXPECT_FALSE(badge->activeSelf());

    Object* marker = engine.CreateObject("Selected", &button.GetObject());
    button.m_selectedObject = marker;
    button.SetSelected(false);
    EXPECT_FALSE(marker->activeSelf());

    auto* group = button.GetObject().AddComponent<CanvasGroup>();
    button.m_fadeGroup = group;
    button.Hide(0.5f);
    Frames(40);
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    button.Show(0.5f);
    Frames(40);
    EXPECT_TRUE(button.interactable);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(PushButtonTest, ASwitchStartsOnByDefaultAndStoresEachFlip)
{
    MemoryPreferences preferences;
    UIServices::preferences = &preferences;
    PushButton& button = MakeButton("Vibration");
    button.delayBeforeClickingAgain = 0.0f;
    SwitchButton* toggle = nullptr;
    UiImage* on = nullptr;
    UiImage* off = nullptr;
    {
        Engine::BuildScope build(engine);
        toggle = button.GetObject().AddComponent<SwitchButton>();
        toggle->m_pushButton = &button;
        toggle->m_playerPrefName = "vibration";
        on = engine.CreateObject("On", &button.GetObject())->AddComponent<UiImage>();
        off = engine.CreateObject("Off", &button.GetObject())->AddComponent<UiImage>();
        toggle->m_activateVisualCircle = on;
        toggle->m_deactivateVisualCircle = off;
    }
    EXPECT_TRUE(toggle->isActivated);
    EXPECT_TRUE(on->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());

    button.OnClick();
    EXPECT_FALSE(toggle->isActivated);
    EXPECT_EQ(preferences.GetInt("vibration", -1), 0);
    EXPECT_FALSE(on->IsEnabled());
    EXPECT_TRUE(off->IsEnabled());
    button.OnClick();
    EXPECT_EQ(preferences.GetInt("vibration", -1), 1);
}

TEST_F(PushButtonTest, TheSliderPlaysTheMenuSoundOnRelease)
{
    RectTransform& node = UiFactory::CreateNode(canvas->GetObject(), "Volume");
    auto* slider = node.GetObject().AddComponent<ClickSoundSlider>();
    int released = 0;
    slider->onPointerUpAction.Add([&] { ++released; });
    PointerEventData data;
    slider->OnPointerUp(data);
    EXPECT_EQ(sounds, std::vector<UIServices::Sound>{UIServices::Sound::MenuFeedback});
    EXPECT_EQ(released, 1);
}

} // namespace
} // namespace ostrel
