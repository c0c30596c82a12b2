/*
 * Creates the hub's objects in code and stores them in the fields that CampaignPanel, LevelCounter
 * and IAPFocusPopup work from. Build adds the panel first, fills it with markers, chest and
 * buttons, then puts the offer popup and the screen fade on the same canvas after it. Later
 * siblings lie over earlier ones, so the order of the calls is also the layering. What is visible
 * or enabled here is a starting state that CampaignPanel replaces on activation and each frame.
 */
#include "screens/campaign/CampaignPanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/FXManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/LevelCounter.h"
#include "staging/HeroSquadFightPreview.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ostrel
{

namespace
{

constexpr const char* kStartTerm = "HUB_START";
constexpr const char* kInventoryTerm = "HUB_INVENTORY";
constexpr const char* kFeedbackTerm = "HUB_FEEDBACK";
constexpr const char* kChatInviteTerm = "HUB_CHAT_INVITE";
constexpr const char* kOfferShopTerm = "HUB_OFFER_SHOP";
// The frame's title until an offer names its own.
constexpr const char* kOfferTitleTerm = "HUB_OFFER";
constexpr const char* kCloseTerm = "CLOSE";
constexpr const char* kChatInviteLink = "https://ostrelfane.invalid/chat";
// The rotating offers after the starter pack: store offer ids of the title data.
constexpr const char* kPromotions[] = {"com.qzv.ostrelfane.hcpack_small", "com.qzv.ostrelfane.hcpack_medium",
                                       "EquipmentChest_%0"};

constexpr Color kMarkerDone = Color::FromRgb(0x5A8F4E);
constexpr Color kMarkerCurrent = Color::FromRgb(0xE0B040);
constexpr Color kMarkerFuture = Color::FromRgb(0x4A4F60);
constexpr Color kGlow = Color::FromRgb(0xFFE27A, 0.55f);
constexpr Color kStartButton = Color::FromRgb(0xC8582B);
constexpr Color kMarkerNumber = Color::FromRgb(0x10131C);

// BuildLevelCounter centres the row by subtracting 2 from the index, which is right only for five
// markers; another count needs another offset.
constexpr std::size_t kMarkerCount = 5;
constexpr float kMarkerStep = 90.0f;
constexpr float kMarkersY = 330.0f;
constexpr Vec2 kGlowSize{88.0f, 88.0f};
constexpr Vec2 kChestPosition{190.0f, 200.0f};
constexpr Vec2 kChestGlowSize{150.0f, 150.0f};
constexpr float kColumnX = 130.0f;
constexpr float kFirstRowY = -120.0f;
constexpr float kSecondRowY = -210.0f;
constexpr Vec2 kStartSize{300.0f, 90.0f};
constexpr float kStartY = -305.0f;
constexpr float kOfferItemsY = 20.0f;
// Not a point but two horizontal offsets: x places the close button and y the shop button. At 200
// wide they cover -210 to -10 and 10 to 210, leaving a gap of 20 inside the 480 wide frame.
constexpr Vec2 kOfferButtonsX{-110.0f, 110.0f};
constexpr Vec2 kOfferButtonSize{200.0f, 70.0f};
constexpr float kOfferFooterY = -150.0f;
constexpr Vec2 kOfferFrameSize{480.0f, 460.0f};

constexpr Color kChestWood = Color::FromRgb(0x7A4A23);
constexpr Color kChestBand = Color::FromRgb(0x3B2412);
constexpr Color kChestGold = Color::FromRgb(0xF2C53D);
constexpr int kChestPixels = 64;
constexpr Color kLockedVeil = Color::FromRgb(0x000000, 0.45f);

// A chest of wood and iron bands whose heap of gold grows with its stage, from none at stage 0
// to a heap above the lid at the last.
Image PaintChest(std::size_t stage, std::size_t stageCount)
{
    Image chest(kChestPixels, kChestPixels);
    const int top = 26;
    // Height of the gold in pixels, in whole numbers. Six stages give 0, 4, 8, 13, 17 and 22, so
    // the highest heap starts at row 4 of the image. A single stage gets no gold, which also
    // avoids dividing by zero.
    const int heap = stageCount > 1 ? static_cast<int>(stage * 22 / (stageCount - 1)) : 0;
    for (int y = 0; y < kChestPixels; ++y)
        for (int x = 0; x < kChestPixels; ++x)
        {
            // Above the lid, each row further up loses one pixel on both sides, which makes the
            // heap a slope. Row 25 is 46 pixels wide and row 4 only 4.
            const int inset = y < top ? (top - y) : 0;
            const bool gold = y >= top - heap && y < top && x >= 8 + inset && x < kChestPixels - 8 - inset;
            const bool body = y >= top && y < kChestPixels - 4 && x >= 6 && x < kChestPixels - 6;
            // Bands are 3 pixels thick and repeat every 14 rows and 26 columns, counted from the
            // body's corner: rows 26 to 28, 40 to 42 and 54 to 56, and columns 6 to 8 and 32 to
            // 34. The rest of the body is wood.
            if (body)
                chest.SetPixel(x, y, (y - top) % 14 < 3 || (x - 6) % 26 < 3 ? kChestBand : kChestWood);
            else if (gold)
                chest.SetPixel(x, y, kChestGold);
        }
    return chest;
}

// Paints the chest pictures the registry names, unless the game registered pictures for them.
void RegisterChestArt(const GameAssets& assets)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    const std::vector<std::string>& stages = assets.rewardSprites();
    // A revision of 0 marks a name with no picture yet. The stage is the position in the full
    // list, skipped names included, so it matches the index CampaignPanel::ChestPictureIndex
    // picks: picture 0, for nothing to collect, has no gold.
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!stages[i].empty() && registry.Revision(stages[i]) == 0)
            registry.Register(stages[i], PaintChest(i, stages.size()));
}

void Resize(Object& node, Vec2 size)
{
    // The node must already have a RectTransform, as the result is used unchecked.
    node.GetComponent<RectTransform>()->sizeDelta = size;
}

LevelCounter& BuildLevelCounter(Object& panel)
{
    Object& row = UiBuilder::AddImage(panel, "LevelCounter", {kMarkerStep * kMarkerCount, kGlowSize.y},
                                      {0.0f, kMarkersY}, UiTheme::kTouchArea)
                      .GetObject();
    auto* counter = row.AddComponent<LevelCounter>();
    // The colours go in as done, current, future; LevelCounter receives them by position only, so
    // the order matters.
    counter->m_levelColorList = {kMarkerDone, kMarkerCurrent, kMarkerFuture};
    for (std::size_t i = 0; i < kMarkerCount; ++i)
    {
        // Centres fall at -180, -90, 0, 90 and 180 across a row 450 wide.
        const Vec2 at{(static_cast<float>(i) - 2.0f) * kMarkerStep, 0.0f};
        const std::string index = std::to_string(i);
        // Added before the marker at the same centre, so the larger circle shows as a rim around
        // it.
        UiImage& glow = UiBuilder::AddImage(row, "Glow" + index, kGlowSize, at, kGlow);
        glow.sprite.texture = "ui/circle";
        UiImage& marker =
            UiBuilder::AddImage(row, "Marker" + index, CampaignPanelBuilder::kMarkerSize, at, kMarkerFuture);
        marker.sprite.texture = "ui/circle";
        Text& number = UiBuilder::AddText(marker.GetObject(), "Number", "", {26, kMarkerNumber}, {},
                                          CampaignPanelBuilder::kMarkerSize);
        // The three lists grow together, one entry a marker, so the same index means the same
        // marker in each. The numbers are still empty here; CampaignPanel calls the counter's Init
        // with the world and level on activation.
        counter->m_levelBGList.push_back(&marker);
        counter->m_levelGlowList.push_back(&glow.GetObject());
        counter->m_levelTextList.push_back(&number);
    }
    return *counter;
}

// The chest: its glow behind and its picture on the button. It has no effects: the particles
// draw in the world, not on the canvas.
void BuildChest(CampaignPanel& panel)
{
    Object& root = panel.GetObject();
    UiImage& glow = UiBuilder::AddImage(root, "ChestGlow", kChestGlowSize, kChestPosition, kGlow);
    glow.sprite.texture = "ui/circle";
    // Off to match the panel's initial reward index of 0; UpdateChest switches it every frame from
    // then on.
    glow.GetObject().SetActive(false);
    panel.m_glowMask = &glow.GetObject();

    // The clear frame carries the button and the child icon carries the picture, so changing the
    // picture leaves the touch area as it is.
    UiImage& frame = UiBuilder::AddImage(root, "Chest", CampaignPanelBuilder::kChestSize, kChestPosition,
                                         UiTheme::kTouchArea);
    UiImage& icon =
        UiBuilder::AddImage(frame.GetObject(), "Icon", CampaignPanelBuilder::kChestSize, {}, Color::White());
    icon.preserveAspect = true;
    auto* button = frame.GetObject().AddComponent<PushButton>();
    // UpdateChest compares the first entry of this list with the wanted texture, so the chest
    // picture has to be at the front.
    button->m_icons.push_back(&icon);
    panel.m_openEarningBtn = button;
}

void BuildButtons(CampaignPanel& panel)
{
    Object& root = panel.GetObject();
    // Starts with the locked text; ShowQuestButton chooses the right term on each activation.
    PushButton& quests =
        UiBuilder::AddButton(root, "Quests", CampaignPanel::kQuestsLockedTerm, {-kColumnX, kFirstRowY});
    panel.m_questButton = &quests;
    // Relies on UiBuilder::AddButton making a child named Label; neither the child nor its
    // component is checked, so renaming it there breaks this line.
    panel.m_questButtonTextLocalisation =
        quests.GetObject().FindChild("Label")->GetComponent<LocalizedText>();
    UiImage& veil =
        UiBuilder::AddImage(quests.GetObject(), "LockedVeil", UiTheme::kButtonSize, {}, kLockedVeil);
    quests.m_blackVeilObject = &veil.GetObject();
    // Centred 8 units in from the top right corner; at 22 across it reaches 3 units past both
    // edges. It is added after the veil and so lies above it.
    UiImage& badge =
        UiBuilder::AddImage(quests.GetObject(), "Badge", {22.0f, 22.0f},
                            {UiTheme::kButtonSize.x / 2.0f - 8.0f, UiTheme::kButtonSize.y / 2.0f - 8.0f},
                            Color::FromRgb(0xD93A3A));
    badge.sprite.texture = "ui/circle";
    badge.GetObject().SetActive(false);
    // The badge starts hidden, and CampaignPanel::CheckQuests shows or hides it through the
    // button's notification calls.
    quests.m_useNotification = true;
    quests.m_notificationParent = &badge.GetObject();

    panel.m_inventoryButton =
        &UiBuilder::AddButton(root, "Inventory", kInventoryTerm, {kColumnX, kFirstRowY});
    panel.m_giveFeedbackBtn =
        &UiBuilder::AddButton(root, "Feedback", kFeedbackTerm, {-kColumnX, kSecondRowY});
    panel.m_discordBtn = &UiBuilder::AddButton(root, "ChatInvite", kChatInviteTerm, {kColumnX, kSecondRowY});
    panel.m_discordUrl = kChatInviteLink;

    PushButton& start = UiBuilder::AddButton(root, "Start", kStartTerm, {0.0f, kStartY});
    Resize(start.GetObject(), kStartSize);
    start.GetObject().GetComponent<UiImage>()->color = kStartButton;
    start.m_callbackType = PushButton::CallbackType::Validation;
    panel.m_startButton = &start;
}

IAPFocusPopup& BuildOfferPopup(Object& canvas, const GameAssets& assets)
{
    Object& scrim = UiBuilder::AddBackdrop(canvas, "IAPFocusPopup", UiTheme::kScrim).GetObject();
    // The popup sits on the scrim itself, so switching that one object shows or hides the close
    // area, the frame and the buttons together.
    auto* popup = scrim.AddComponent<IAPFocusPopup>();
    // Behind the frame rather than around it: a touch on the frame must not reach it.
    popup->m_closeModalButton = UiBuilder::AddBackdrop(scrim, "OfferCloseArea", UiTheme::kTouchArea)
                                    .GetObject()
                                    .AddComponent<PushButton>();
    // Added after the close area and therefore above it, which leaves only the space around the
    // frame to close the popup by touch.
    const UiBuilder::PopupFrame frame = UiBuilder::AddPopupFrame(scrim, "Offer", kOfferTitleTerm);
    Resize(frame.object, kOfferFrameSize);
    popup->m_titleLoc = &frame.title;
    popup->m_itemsParent = &UiBuilder::AddImage(frame.object, "Items", {kOfferFrameSize.x, 140.0f},
                                                {0.0f, kOfferItemsY}, UiTheme::kTouchArea)
                                .GetObject();
    PushButton& close =
        UiBuilder::AddButton(frame.object, "OfferClose", kCloseTerm, {kOfferButtonsX.x, kOfferFooterY});
    Resize(close.GetObject(), kOfferButtonSize);
    close.m_callbackType = PushButton::CallbackType::Close;
    PushButton& shop =
        UiBuilder::AddButton(frame.object, "OfferShop", kOfferShopTerm, {kOfferButtonsX.y, kOfferFooterY});
    Resize(shop.GetObject(), kOfferButtonSize);
    popup->m_closeButton = &close;
    popup->m_shopButton = &shop;
    popup->m_assets = &assets;
    // Hidden only after all fields are set; it stays so until CampaignPanel::ShowOffer opens it
    // through the UI manager and then names the offer.
    scrim.SetActive(false);
    return *popup;
}

void BuildScreenFade(Object& canvas)
{
    // Starts fully transparent, so the hub is visible until a fade runs.
    // CampaignPanel::LaunchLevel waits for the FXManager's fade before loading; with no manager it
    // loads straight away.
    UiImage& cover = UiBuilder::AddBackdrop(canvas, "ScreenFade", Color::Clear());
    cover.GetObject().AddComponent<FXManager>()->m_fadeImg = &cover;
}

} // namespace

CampaignPanelBuilder::Hub CampaignPanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    // Clear: the squad and the world's scenery of the battlefield show through.
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "CampaignPanel", UiTheme::kTouchArea).GetObject();
    auto* panel = panelObject.AddComponent<CampaignPanel>();
    // Only the address is kept, here and in the popup, so the caller's assets must outlive both.
    panel->m_assets = &assets;
    panel->m_levelCounter = &BuildLevelCounter(panelObject);
    RegisterChestArt(assets);
    // The buttons have to be in their fields before the panel's OnStarted, which attaches a click
    // handler only to those it finds.
    BuildChest(*panel);
    BuildButtons(*panel);
    // May find nothing; the panel checks this reference before each use and then shows the hub
    // without a squad.
    panel->m_heroCampaignPreview = canvas.engine().FindFirstOfType<HeroSquadFightPreview>(true);
    for (const char* offer : kPromotions)
        panel->m_iAPPromoList.emplace_back(offer);
    IAPFocusPopup& popup = BuildOfferPopup(canvas, assets);
    panel->m_iAPFocusPopup = &popup;
    // Comes last so that the cover lies over both the panel and the popup.
    BuildScreenFade(canvas);
    // The top bars, money bar, pre-game panel and the quest, inventory and earnings popups are not
    // set here. Until they are assigned, the hub has no money bar and uses null twins for the
    // others.
    return {*panel, popup};
}

} // namespace ostrel
