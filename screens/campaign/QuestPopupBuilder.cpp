/*
 * Builds the quest popup's node tree and wires it into one QuestPopup component. Build creates the
 * root and its component first, then passes the frame and the popup to helpers that add a group of
 * nodes and store references to them in the popup's public fields. Rows and milestones are not
 * created here: the popup receives two factories and calls them with a parent node when it needs
 * an element. The reward list is built last, under the root beside the frame, and starts inactive.
 */
#include "screens/campaign/QuestPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/QuestElementBuilder.h"
#include "screens/campaign/QuestPopup.h"
#include "screens/campaign/QuestProgressionElementBuilder.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "screens/heroes/RewardClaimPopupBuilder.h"

#include <array>

namespace ostrel
{

namespace
{

// Canvas units: the frame, and inside it (from its centre) the title, the tab buttons, the
// countdown, the bar, the rows' column and the close button.
constexpr Vec2 kFrameSize{510.0f, 900.0f};
constexpr float kTitleY = 410.0f;
constexpr float kTabsY = 345.0f;
constexpr float kTabStepX = 160.0f;
constexpr Vec2 kTabSize{150.0f, 56.0f};
constexpr float kCountdownY = 290.0f;
constexpr Vec2 kBarSize{400.0f, 16.0f};
constexpr float kBarY = 225.0f;
constexpr float kRowsTop = 170.0f;
constexpr float kRowSpacing = 8.0f;
// Room for five rows and the four gaps between them, so the gaps add 4 * 8 = 32 units to five row
// heights. A change to the row builder's size carries through here by itself.
constexpr Vec2 kRowsSize{QuestElementBuilder::kRowSize.x,
                         5.0f * QuestElementBuilder::kRowSize.y + 4.0f * kRowSpacing};
constexpr float kCloseY = -400.0f;
constexpr Color kSelectedColor = Color::FromRgb(0xE0B040);

// Indexed by tab number, in the same order as QuestPopup::kTabWords and s_tabIndex. The array
// length comes from kTabCount, so raising that count without adding entries here and in kTabNames
// still compiles and leaves null pointers at the end.
constexpr std::array<const char*, QuestPopup::kTabCount> kTabTerms = {"QUEST_TAB_DAILY", "QUEST_TAB_WEEKLY",
                                                                      "QUEST_TAB_MONTHLY"};
constexpr std::array<const char*, QuestPopup::kTabCount> kTabNames = {"DailyTab", "WeeklyTab", "MonthlyTab"};

void AddTabs(Object& frame, QuestPopup& popup)
{
    for (std::size_t tab = 0; tab < kTabTerms.size(); ++tab)
    {
        // Centres the three buttons on the middle one: tabs 0, 1 and 2 land at x = -160, 0 and
        // 160. At 150 wide they leave gaps of 10 and span -235 to 235, inside the frame's half
        // width of 255.
        const float x = kTabStepX * (static_cast<float>(tab) - 1.0f);
        PushButton& button = UiBuilder::AddButton(frame, kTabNames[tab], kTabTerms[tab], {x, kTabsY});
        button.GetObject().GetComponent<RectTransform>()->sizeDelta = kTabSize;
        // A strip 6 high along the button's bottom edge: its centre is at -56 / 2 + 3 = -25, so it
        // covers -28 to -22. It is handed over as the button's selected object, not toggled here.
        UiImage& marker = UiBuilder::AddImage(button.GetObject(), "Selected", {kTabSize.x, 6.0f},
                                              {0.0f, -kTabSize.y / 2.0f + 3.0f}, kSelectedColor);
        button.m_selectedObject = &marker.GetObject();
        popup.m_listTabBtn[tab] = &button;
    }
}

void AddBar(Object& frame, QuestPopup& popup)
{
    // The fill has the track's full size and shows progress through its fill amount, not its
    // width. It starts at 0, so the bar is empty until the popup sets it.
    UiImage& track = UiBuilder::AddImage(frame, "QuestPointBar", kBarSize, {0.0f, kBarY}, UiTheme::kBarTrack);
    UiImage& fill = UiBuilder::AddImage(track.GetObject(), "QuestPointFill", kBarSize, {}, UiTheme::kBarFill);
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    popup.m_questProgressionGO = &track.GetObject();
    popup.questProgressionFill = &fill;
    // Same size as the track, so a fraction along this node matches the same fraction of the fill.
    // It is added after the fill, as a sibling, which keeps milestones out of the fill's own
    // subtree.
    popup.m_questProgressionParent =
        &UiFactory::CreateNode(track.GetObject(), "Milestones", kBarSize).GetObject();
    popup.m_questProgressionElementTemplate = [](Object& parent) -> QuestProgressionElement&
    { return QuestProgressionElementBuilder::Build(parent); };
}

void AddRows(Object& frame, QuestPopup& popup, const GameAssets& assets)
{
    RectTransform& rows = UiFactory::CreateNode(frame, "Quests", kRowsSize);
    // With the pivot at the top centre, the position below gives the column's top edge, and the
    // rows hang down from kRowsTop whatever the column's height.
    rows.pivot = {0.5f, 1.0f};
    rows.anchoredPosition = {0.0f, kRowsTop};
    auto* column = rows.GetObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = TextAnchor::UpperCenter;
    // Rows keep the size their builder gave them. With expansion off as well, a short list stays
    // packed at the top with 8 units between rows instead of spreading over the column.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    popup.m_questLayout = &rows.GetObject();
    // The factory runs after this function has returned, so it holds a plain pointer to the
    // assets, which must stay alive as long as rows can be made.
    const GameAssets* rowAssets = &assets;
    popup.m_questElementTemplate = [rowAssets](Object& parent) -> QuestElement&
    { return QuestElementBuilder::Build(parent, *rowAssets); };
}

} // namespace

QuestPopup& QuestPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "QuestPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<QuestPopup>();
    popup.m_assets = &assets;
    // The full-screen backdrop is itself a button. It is added before the frame so that it lies
    // behind it; the frame's own close button is wired separately through m_closeButton.
    popup.m_closeModalButton =
        UiBuilder::AddBackdrop(root, "QuestBackdrop", UiTheme::kScrim).GetObject().AddComponent<PushButton>();
    Object& frame = UiBuilder::AddImage(root, "QuestFrame", kFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", "QUESTS", UiTheme::kPopupTitle, {0.0f, kTitleY});
    AddTabs(frame, popup);
    popup.m_timeLocManager = &UiBuilder::AddLocalizedText(frame, "QuestCountdown", "QUEST_RESET_IN",
                                                          UiTheme::kCounter, {0.0f, kCountdownY});
    AddBar(frame, popup);
    AddRows(frame, popup, assets);
    PushButton& close = UiBuilder::AddButton(frame, "CloseQuests", "CLOSE", {0.0f, kCloseY});
    close.m_callbackType = PushButton::CallbackType::Close;
    popup.m_closeButton = &close;

    // Over the frame, shown only after a claim; its own backdrop and close button hide it.
    RewardClaimPopup& rewards = RewardClaimPopupBuilder::Build(root, assets);
    rewards.GetObject().SetActive(false);
    popup.m_claimRewardPopup = &rewards;
    return popup;
}

} // namespace ostrel
