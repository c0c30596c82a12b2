#include "screens/campaign/AFKEarningPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/AFKEarningPopup.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/EarningUI.h"

#include <string>

namespace ostrel
{

namespace
{

// Canvas units: the frame, and inside it (from its centre) the title, the time away, the first
// row and the step between rows, the row's columns, and the buttons' lines.
constexpr Vec2 kFrameSize{480.0f, 660.0f};
constexpr float kTitleY = 280.0f;
constexpr float kTimeLabelY = 220.0f;
constexpr float kTimeY = 180.0f;
constexpr float kFirstRowY = 100.0f;
constexpr float kRowStep = 72.0f;
constexpr Vec2 kRowSize{440.0f, 60.0f};
constexpr Vec2 kIconSize{48.0f, 48.0f};
constexpr float kIconX = -180.0f;
constexpr Vec2 kNameSize{130.0f, 40.0f};
constexpr float kNameX = -80.0f;
constexpr Vec2 kValueSize{120.0f, 40.0f};
constexpr float kValueX = 55.0f;
constexpr float kRateX = 165.0f;
constexpr float kCollectY = -210.0f;
constexpr float kCollectX = 115.0f;
constexpr float kCloseY = -290.0f;
constexpr Color kRowColor = Color::FromRgb(0x20263A);
constexpr Color kRateColor = Color::FromRgb(0xB8C0D0);

struct RowSpec
{
    const char* name;
    const char* term;
    const char* currency; // the registry's code, experience's too
};

EarningUI& AddRow(Object& frame, const RowSpec& spec, int index, const GameAssets& assets)
{
    UiImage& row = UiBuilder::AddImage(frame, spec.name, kRowSize,
                                       {0.0f, kFirstRowY - kRowStep * static_cast<float>(index)}, kRowColor);
    Object& node = row.GetObject();
    CardArt::AddImage(node, "Icon", kIconSize, {kIconX, 0.0f},
                      CardArt::CurrencySprite(assets, spec.currency));
    UiBuilder::AddLocalizedText(node, "Name", spec.term, UiTheme::kCounter, {kNameX, 0.0f}, kNameSize);
    auto* earning = node.AddComponent<EarningUI>();
    earning->m_earningValue =
        &UiBuilder::AddText(node, "Value", "0", UiTheme::kButtonLabel, {kValueX, 0.0f}, kValueSize);
    earning->m_earningSpeedValue = &UiBuilder::AddText(
        node, "Rate", "0/h", {UiTheme::kCounter.fontSize, kRateColor}, {kRateX, 0.0f}, kValueSize);
    return *earning;
}

} // namespace

AFKEarningPopup& AFKEarningPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "AFKEarningPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<AFKEarningPopup>();
    UiBuilder::AddBackdrop(root, "Backdrop", UiTheme::kScrim);
    Object& frame =
        UiBuilder::AddImage(root, "EarningFrame", kFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", "AFK_EARNING_TITLE", UiTheme::kPopupTitle, {0.0f, kTitleY});
    UiBuilder::AddLocalizedText(frame, "TimeLabel", "AFK_EARNING_TIME", UiTheme::kCounter,
                                {0.0f, kTimeLabelY});
    popup.m_timeText =
        &UiBuilder::AddText(frame, "EarningTime", "00:00:00", UiTheme::kScreenTitle, {0.0f, kTimeY});

    const RowSpec rows[] = {{"XPEarning", "AFK_EARNING_XP", "XP"},
                            {"SCEarning", "AFK_EARNING_SC", "SC"},
                            {"HEEarning", "AFK_EARNING_HE", "HE"},
                            {"HCEarning", "AFK_EARNING_HC", "HC"}};
    Ref<EarningUI>* slots[] = {&popup.m_xpEarningUI, &popup.m_softEarningUI, &popup.m_essenceEarningUI,
                               &popup.m_hardEarningUI};
    for (int i = 0; i < 4; ++i)
        *slots[i] = &AddRow(frame, rows[i], i, assets);

    popup.m_collectButton =
        &UiBuilder::AddButton(frame, "CollectEarning", "AFK_EARNING_COLLECT", {-kCollectX, kCollectY});
    PushButton& doubled =
        UiBuilder::AddButton(frame, "CollectEarningX2", "AFK_EARNING_COLLECT_X2", {kCollectX, kCollectY});
    doubled.m_callbackType = PushButton::CallbackType::Validation;
    popup.m_collectX2Button = &doubled;
    popup.m_closeButton = &UiBuilder::AddButton(frame, "CloseEarning", "CLOSE", {0.0f, kCloseY});
    popup.m_closeButton->m_callbackType = PushButton::CallbackType::Close;
    return popup;
}

} // namespace ostrel
