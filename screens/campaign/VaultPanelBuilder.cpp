/*
 * Assembles the vault screen in code: a hidden root holding a menu of two pack sections, the
 * closed pack in two halves, and a fixed set of face-down cards. Build makes the sections first,
 * adds the panel component and hands it their references, then BuildOpening adds the closed pack,
 * the cards and their two buttons. Among siblings, what is created later draws on top, so the
 * order of the calls is part of the layout. The components keep pointers to the parts made here
 * and to the assets.
 */
#include "screens/campaign/VaultPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/OddsTooltipBuilder.h"
#include "screens/campaign/VaultPanel.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemCardBuilder.h"

#include <string>

namespace ostrel
{

namespace
{

// A section's frame and its rows, in canvas units from the frame's centre.
constexpr Vec2 kSectionSize{500.0f, 340.0f};
// Frames are 340 high, so the hero section spans 5 to 345 and the item section -355 to -15, which
// leaves a gap of 20 between them. A change to kSectionSize has to move both centres.
constexpr float kHeroSectionY = 175.0f;
constexpr float kItemSectionY = -185.0f;
constexpr float kSectionTitleY = 140.0f;
constexpr float kRarityY = 100.0f;
constexpr Vec2 kOddsButtonPosition{190.0f, 140.0f};
constexpr Vec2 kSmallButtonSize{90.0f, 44.0f};
constexpr float kPackY = 30.0f;
constexpr Vec2 kPackSize{100.0f, 100.0f};
constexpr float kPagingX = 170.0f;
// The count is 30 high, so it spans -20 to 10 and its bottom lines up with the pack picture's, at
// 30 - 50 = -20.
constexpr Vec2 kCountPosition{85.0f, -5.0f};
constexpr float kPointsY = -38.0f;
constexpr Vec2 kPointSize{14.0f, 14.0f};
constexpr float kPointSpacing = 10.0f;
constexpr float kActionY = -125.0f;
// The time row is 30 high and reaches up to -47, while the points end at -38 - 7 = -45. Only 2
// units separate them, so neither can grow without moving the other.
constexpr float kTimeY = -62.0f;
constexpr float kLockedButtonX = 120.0f;
// Label and price are both 30 high: the label covers -1 to 29 and the price -31 to -1, so they
// meet without overlapping.
constexpr float kOpenNowLabelY = 14.0f;
constexpr float kOpenNowPriceY = -16.0f;

// The opening: the closed pack's halves, its top, the flash, the cards and the two buttons.
constexpr Vec2 kHalfSize{140.0f, 300.0f};
// Each half is 140 wide, so its inner edge lies at 72 - 70 = 2, leaving a seam of 4 between the
// halves. Their outer edges, at 142 on each side, reach just past the 280-wide top.
constexpr float kHalfX = 72.0f;
constexpr Vec2 kTopSize{280.0f, 60.0f};
// The top spans 140 to 200 and the halves end at 150, so it overlaps them by 10 and no gap shows.
constexpr float kTopY = 170.0f;
constexpr Vec2 kBurstSize{420.0f, 420.0f};
constexpr float kHintY = -260.0f;
constexpr float kCardsY = 40.0f;
constexpr float kCardButtonsY = -400.0f;

constexpr Color kSectionColor = Color::FromRgb(0x232A3C);
constexpr Color kPackColor = Color::FromRgb(0x8A5A2B);
// Also colours the mark on a card's back, so a change here shows in both places.
constexpr Color kPackTopColor = Color::FromRgb(0xB07A3C);
constexpr Color kPointColor = Color::FromRgb(0xC8CCD8);
constexpr Color kCardBack = Color::FromRgb(0x3B4A7A);
constexpr Color kNewColor = Color::FromRgb(0xE03A3A);

PushButton& AddSmallButton(Object& parent, const std::string& name, const std::string& term, Vec2 position)
{
    PushButton& button = UiBuilder::AddButton(parent, name, term, position);
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = kSmallButtonSize;
    // The label has a size of its own and would keep it when the button shrinks. It is found by
    // name, so this depends on UiBuilder calling that child "Label".
    if (auto* label = button.GetObject().FindChild("Label"))
    {
        label->GetComponent<RectTransform>()->sizeDelta = kSmallButtonSize;
        if (Text* text = label->GetComponent<Text>())
            text->fontSize = UiTheme::kCounter.fontSize;
    }
    button.delayBeforeClickingAgain = 0.0f;
    return button;
}

// The open-now button: its label above, the price below (written through the button's text).
PushButton& AddOpenNowButton(Object& parent, const std::string& name, Vec2 position)
{
    UiImage& image = UiBuilder::AddImage(parent, name, UiTheme::kButtonSize, position, UiTheme::kButton);
    UiBuilder::AddLocalizedText(image.GetObject(), "Label", "VAULT_OPEN_NOW", UiTheme::kCounter,
                                {0.0f, kOpenNowLabelY}, {UiTheme::kButtonSize.x, 30.0f});
    auto& button = *image.GetObject().AddComponent<PushButton>();
    // Only the price goes into m_texts, so text written through the button leaves the localized
    // label alone.
    button.m_texts.emplace_back(&UiBuilder::AddText(image.GetObject(), "Price", "", UiTheme::kCounter,
                                                    {0.0f, kOpenNowPriceY}, {UiTheme::kButtonSize.x, 30.0f}));
    return button;
}

// What differs between the two sections. Build fills it by position, and three of the fields are
// plain strings, so reordering them would still compile while mixing up names, terms and pack ids.
struct SectionLayout
{
    const char* name;
    const char* titleTerm;
    AVaultPanel::PackType type;
    const char* packId;
    // 14400 is four hours for hero packs, 7200 two hours for item packs.
    int unlockSeconds;
    float y;
};

VaultPackSection& BuildSection(Object& menu, Object& screen, const SectionLayout& layout,
                               const GameAssets& assets)
{
    Object& frame =
        UiBuilder::AddImage(menu, layout.name, kSectionSize, {0.0f, layout.y}, kSectionColor).GetObject();
    auto& section = *frame.AddComponent<VaultPackSection>();
    section.m_packType = layout.type;
    section.m_packID = layout.packId;
    section.m_unlockTime = layout.unlockSeconds;
    section.m_openNowCurrency = "HC";
    // Kept as a pointer, which is why the assets must outlive the panel.
    section.m_assets = &assets;
    // Goes in front of most child names, so the two sections' parts can be told apart:
    // "HeroPacksOpen" and "ItemPacksOpen".
    const std::string prefix = layout.name;
    UiBuilder::AddLocalizedText(frame, "Title", layout.titleTerm, UiTheme::kPopupTitle,
                                {0.0f, kSectionTitleY}, {300.0f, 40.0f});
    section.m_rarityText = &UiBuilder::AddLocalizedText(frame, prefix + "Rarity", "RARE", UiTheme::kMessage,
                                                        {0.0f, kRarityY}, {300.0f, 30.0f});
    section.m_openOddsTooltipButton =
        &AddSmallButton(frame, prefix + "Odds", "VAULT_ODDS", kOddsButtonPosition);

    UiBuilder::AddImage(frame, "Pack", kPackSize, {0.0f, kPackY}, kPackColor);
    section.m_countText =
        &UiBuilder::AddText(frame, prefix + "Count", "x0", UiTheme::kMessage, kCountPosition, {80.0f, 30.0f});
    section.m_previousPackButton =
        &AddSmallButton(frame, prefix + "Previous", "VAULT_PREVIOUS", {-kPagingX, kPackY});
    section.m_nextPackButton = &AddSmallButton(frame, prefix + "Next", "VAULT_NEXT", {kPagingX, kPackY});

    // At 14 units a point and 10 between them, three points take 62 units. The 300-wide row holds
    // twelve (278); a thirteenth would need 302.
    RectTransform& points = UiFactory::CreateNode(frame, prefix + "Points", {300.0f, kPointSize.y});
    points.anchoredPosition = {0.0f, kPointsY};
    auto* row = points.GetObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = kPointSpacing;
    // The row only places the points. With size control and expansion off, each keeps its own
    // kPointSize.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    section.m_pointParent = &points.GetObject();
    // Captures nothing, so it can be called long after this function has returned. Each call adds
    // one more point under the parent it is given.
    section.m_pointTemplate = [](Object& parent) -> Object&
    { return UiBuilder::AddImage(parent, "Point", kPointSize, {}, kPointColor).GetObject(); };

    // The unlocked and locked groups are laid over each other with their buttons on the same line,
    // so they are meant to be shown one at a time. Both start hidden, until the section's state is
    // known.
    Object& unlocked = UiFactory::CreateNode(frame, prefix + "Unlocked", kSectionSize).GetObject();
    section.m_unlockedSection = &unlocked;
    section.m_openButton = &UiBuilder::AddButton(unlocked, prefix + "Open", "VAULT_OPEN", {0.0f, kActionY});

    Object& locked = UiFactory::CreateNode(frame, prefix + "Locked", kSectionSize).GetObject();
    section.m_lockedSection = &locked;
    UiBuilder::AddLocalizedText(locked, "NextFree", "VAULT_NEXT_FREE", UiTheme::kFootnote, {-80.0f, kTimeY},
                                {200.0f, 30.0f});
    section.m_timeText =
        &UiBuilder::AddText(locked, prefix + "Time", "", UiTheme::kMessage, {80.0f, kTimeY}, {140.0f, 30.0f});
    section.m_openNowButtonCurrency =
        &AddOpenNowButton(locked, prefix + "OpenNow", {-kLockedButtonX, kActionY});
    section.m_reduceTimeButtonRV =
        &UiBuilder::AddButton(locked, prefix + "ReduceTime", "VAULT_REDUCE_TIME", {kLockedButtonX, kActionY});
    section.m_reduceTimeButtonRV->SetAdsButton(true);
    locked.SetActive(false);
    unlocked.SetActive(false);
    // Built on the screen rather than in the frame, since it has to draw over the other section
    // and the opening too. Build sets its parent again once those exist.
    section.m_oddsToolTip = &OddsTooltipBuilder::Build(screen, assets);
    return section;
}

VaultReward& BuildCard(Object& area, int index, const GameAssets& assets)
{
    RectTransform& node =
        UiFactory::CreateNode(area, "VaultReward" + std::to_string(index), CharacterCardBuilder::kCardSize);
    auto& card = *node.GetObject().AddComponent<VaultReward>();
    card.m_assets = &assets;
    Object& back =
        UiBuilder::AddImage(node.GetObject(), "Back", CharacterCardBuilder::kCardSize, {}, kCardBack)
            .GetObject();
    UiBuilder::AddImage(back, "Mark", {60.0f, 60.0f}, {}, kPackTopColor);
    card.m_backContainer = &back;
    // The children of the front are added from bottom to top: glow, new-card tint, hero card, item
    // card, flag. Moving the flag up would let the card faces cover it.
    Object& front =
        UiFactory::CreateNode(node.GetObject(), "Front", CharacterCardBuilder::kCardSize).GetObject();
    card.m_frontContainer = &front;
    // The rarity glows around the face only: a face-down card keeps its secret.
    card.m_rarityGlowImg = &UiBuilder::AddImage(
        front, "Glow", CharacterCardBuilder::kCardSize + Vec2{6.0f, 6.0f}, {}, Color::Clear());
    // Six units larger than the card, so 3 show on each side as a border. At 0.6 alpha, the glow
    // beneath it still shows through.
    card.m_newBackground =
        &UiBuilder::AddImage(front, "NewBackground", CharacterCardBuilder::kCardSize + Vec2{6.0f, 6.0f}, {},
                             Color{kNewColor.r, kNewColor.g, kNewColor.b, 0.6f})
             .GetObject();
    // Both faces are built for each card, because the same cards serve hero and item packs. The
    // kind is known only when VaultPanel::LayOutCards calls InitCard.
    card.m_characterCard = &CharacterCardBuilder::Build(front, "Hero", assets);
    card.m_itemCard = &ItemCardBuilder::Build(front, "Item", assets);
    Object& flag =
        UiBuilder::AddImage(front, "NewFlag", {70.0f, 26.0f}, {0.0f, 92.0f}, kNewColor).GetObject();
    UiBuilder::AddLocalizedText(flag, "Label", "VAULT_NEW", UiTheme::kFootnote, {}, {70.0f, 26.0f});
    card.m_newCharacterFlag = &flag;
    // Over everything: the card itself takes the taps, not the item card's button under it.
    UiBuilder::AddImage(node.GetObject(), "Tap", CharacterCardBuilder::kCardSize, {}, UiTheme::kTouchArea);
    // A card starts face down, with its back showing.
    front.SetActive(false);
    return card;
}

void BuildOpening(VaultPanel& panel, Object& root, const GameAssets& assets)
{
    Object& previewNode = UiFactory::CreateNode(root, "VaultPanelPreview", UiTheme::kScreenSize).GetObject();
    auto& preview = *previewNode.AddComponent<VaultPanelPreview>();
    preview.m_assets = &assets;
    // The same offset places the two halves below, so the preview's idea of their closed position
    // has to match it.
    preview.m_halfOffset = kHalfX;
    // Created before the booster, so the flash draws behind the halves.
    preview.m_burst = &UiBuilder::AddImage(previewNode, "Burst", kBurstSize, {}, Color::White());
    Object& booster = UiFactory::CreateNode(previewNode, "Booster", UiTheme::kScreenSize).GetObject();
    preview.m_vaultBoosterContainer = &booster;
    preview.m_leftPanelSprite =
        UiBuilder::AddImage(booster, "LeftHalf", kHalfSize, {-kHalfX, 0.0f}, kPackColor)
            .GetObject()
            .GetComponent<RectTransform>();
    preview.m_rightPanelSprite =
        UiBuilder::AddImage(booster, "RightHalf", kHalfSize, {kHalfX, 0.0f}, kPackColor)
            .GetObject()
            .GetComponent<RectTransform>();
    // The pack's top and the hint go with the burst.
    Object& closed = UiFactory::CreateNode(booster, "Closed", UiTheme::kScreenSize).GetObject();
    UiBuilder::AddImage(closed, "Top", kTopSize, {0.0f, kTopY}, kPackTopColor);
    UiBuilder::AddLocalizedText(closed, "Hint", "VAULT_TOUCH_TO_OPEN", UiTheme::kMessage, {0.0f, kHintY});
    preview.m_vaultBoosterUpperContainer = &closed;
    preview.m_burst->GetObject().SetActive(false);
    previewNode.SetActive(false);
    panel.m_vaultPanelPreview = &preview;

    Object& cards = UiFactory::CreateNode(root, "VaultRewards", UiTheme::kScreenSize).GetObject();
    auto& group = *cards.AddComponent<CanvasGroup>();
    // The same hidden state ShowGroup gives. The group's object stays active, so showing the cards
    // later takes only these three settings.
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksRaycasts = false;
    panel.m_vaultRewardsCanvasGroup = &group;
    RectTransform& area = UiFactory::CreateNode(cards, "Cards", {UiTheme::kScreenSize.x, 600.0f});
    area.anchoredPosition = {0.0f, kCardsY};
    for (int i = 0; i < VaultPanelBuilder::kRewardCardCount; ++i)
    {
        VaultReward& card = BuildCard(area.GetObject(), i, assets);
        card.GetObject().SetActive(false);
        // The index in this list is the position in the layout: LayOutCards gives card i the i-th
        // reward and hides the rest. Twelve cards fill three rows of four.
        panel.m_vaultRewards.emplace_back(&card);
    }
    panel.m_openAllButton = &UiBuilder::AddButton(cards, "OpenAll", "VAULT_OPEN_ALL", {0.0f, kCardButtonsY});
    // Sits exactly where open-all does, so only one of the two may show. The panel swaps them once
    // the last shown card is turned.
    panel.m_collectButton = &UiBuilder::AddButton(cards, "Collect", "VAULT_COLLECT", {0.0f, kCardButtonsY});
    panel.m_collectButton->GetObject().SetActive(false);
}

} // namespace

VaultPanel& VaultPanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiBuilder::AddBackdrop(canvas, "VaultPanel", UiTheme::kBackdrop).GetObject();
    // VaultPanel::OnCreated reads button and section references that are filled in only further
    // down, so the root stays inactive while it is being put together.
    root.SetActive(false);

    Object& menu = UiFactory::CreateNode(root, "VaultMenu", UiTheme::kScreenSize).GetObject();
    // ShowSections and ShowContainer switch this group, which hides both sections at once during
    // an opening.
    auto& menuGroup = *menu.AddComponent<CanvasGroup>();
    VaultPackSection& heroes =
        BuildSection(menu, root,
                     {"HeroPacks", "VAULT_HERO_PACKS", AVaultPanel::PackType::Characters,
                      "CharacterContainer", kHeroPackUnlockSeconds, kHeroSectionY},
                     assets);
    VaultPackSection& items = BuildSection(menu, root,
                                           {"ItemPacks", "VAULT_ITEM_PACKS", AVaultPanel::PackType::Items,
                                            "ItemContainer", kItemPackUnlockSeconds, kItemSectionY},
                                           assets);

    // The panel's component goes on after its parts, which it subscribes to when created.
    auto& panel = *root.AddComponent<VaultPanel>();
    panel.m_vaultMenuCanvasGroup = &menuGroup;
    panel.m_characterPackSection = &heroes;
    panel.m_itemPackSection = &items;
    BuildOpening(panel, root, assets);
    // The tooltips draw over the sections and the opening.
    for (VaultPackSection* section : {&heroes, &items})
        section->m_oddsToolTip->GetObject().SetParent(&root);
    return panel;
}

} // namespace ostrel
