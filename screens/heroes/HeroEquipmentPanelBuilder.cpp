/*
 * Assembles the equipment tab and the level-up confirmation popup as trees of UI objects, and
 * stores the pieces in the fields of the component placed on each tree's root. Texts that depend
 * on the hero start empty, while fixed captions are made from localization terms. The anonymous
 * helpers each create one recurring piece and return it, so that the caller can put it in the
 * right field. In the tab, order matters: art and the effect template are registered first, the
 * tooltip view exists before any trigger refers to it, and it becomes the last sibling once
 * everything else is in place.
 */
#include "screens/heroes/HeroEquipmentPanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroTabStand.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "screens/heroes/TooltipBuilder.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr const char* kLevelUpTerm = "HERO_LEVEL_UP";
constexpr const char* kLevelUpStepTerm = "HERO_LEVEL_UP_STEP";
constexpr const char* kMaxedTerm = "HERO_LEVEL_MAXED";
constexpr const char* kNeedAscensionTerm = "HERO_NEED_ASCENSION";
constexpr const char* kPowerTerm = "POWER";
constexpr const char* kConfirmTitleTerm = "LEVEL_UP_CONFIRM_TITLE";
constexpr const char* kConfirmTerm = "LEVEL_UP_CONFIRM";
constexpr const char* kEffectTemplate = "fx_hero_level_up";
constexpr const char* kResetTerm = "HERO_RESET";
constexpr const char* kAutoEquipTerm = "HERO_AUTO_EQUIP";
constexpr const char* kRemoveAllTerm = "HERO_REMOVE_EQUIPMENT";

// Canvas units from the tab area's centre (the whole screen), y up: the header between the tab
// bar and the model, the spells beside the power line, the stats, the level-up, then the
// equipment slots above the back button.
constexpr float kNameY = 325.0f;
constexpr float kTitleY = 292.0f;
constexpr Vec2 kHeaderIconSize{64.0f, 64.0f};
constexpr Vec2 kHeaderIconInside{48.0f, 48.0f};
constexpr float kHeaderIconX = 215.0f;
constexpr float kHeaderIconY = 300.0f;
// The stat list's button, under the class icon.
constexpr Vec2 kStatsInfoSize{80.0f, 40.0f};
constexpr float kStatsInfoY = 245.0f;
constexpr Vec2 kDiamondSize{36.0f, 36.0f};
constexpr float kDiamondX = -150.0f;
constexpr Vec2 kArrowSize{56.0f, 90.0f};
constexpr float kArrowX = 238.0f;
constexpr float kArrowY = 150.0f;
constexpr Vec2 kShowcaseArea{200.0f, 220.0f};
constexpr Vec2 kSpellSize{84.0f, 84.0f};
constexpr float kSpellX = 195.0f;
constexpr float kSpellY = 22.0f;
constexpr float kPowerY = 12.0f;
constexpr float kStatsY = -58.0f;
// Eight units wider than a stat box (128 against 120), which is the gap between neighbours. Four
// boxes therefore span 3 * 128 + 120 = 504 units; widen the box and the step together.
constexpr float kStatStep = 128.0f;
constexpr Vec2 kStatSize{120.0f, 64.0f};
constexpr float kCostY = -120.0f;
// One row for the level-up controls and the lines that stand in for them. The step button, the
// "Maxed" text and the "NeedAscension" text are all centred at x 0 here, so they share one spot
// and read clearly only one at a time; the builder makes no choice between them.
constexpr float kButtonY = -174.0f;
constexpr float kButtonX = 120.0f;
// 52 units below the button row, and used with x kButtonX, so this price sits directly under the
// max button, while the other prices stand above the row at kCostY.
constexpr float kMaxCostY = -226.0f;
constexpr Vec2 kCostSize{220.0f, 30.0f};
constexpr Vec2 kSlotsSize{520.0f, 140.0f};
constexpr float kSlotsY = -318.0f;
// The six slot cards, shrunk to fit one row, and their badges; the reset under the faction icon
// as the stat list is under the class icon; auto-equip and remove beside the back button.
constexpr float kSlotScale = 0.7f;
// Measured between card centres in the row's own units, so kSlotScale does not shrink it. A change
// of scale changes the gaps between the cards, not their centres.
constexpr float kSlotStep = 86.0f;
constexpr Vec2 kBadgeSize{26.0f, 26.0f};
// Offset from the card's centre in the card's own units. The badge is a child of the card, so the
// card's scale applies: (50, 70) appears at about (35, 49), and the 26-unit dot at about 18 units.
constexpr Vec2 kBadgePosition{50.0f, 70.0f};
constexpr Vec2 kSlotButtonSize{150.0f, 60.0f};
constexpr float kSlotButtonX = 188.0f;
constexpr float kSlotButtonY = -430.0f;
constexpr Color kBadge = Color::FromRgb(0xE04040);
// The level-up button takes quick taps: the batch gathers them.
constexpr float kLevelUpClickDelay = 0.1f;
// Seconds of game time the level-up effect lasts.
constexpr float kEffectDuration = 1.2f;

constexpr Color kGold = Color::FromRgb(0xF2C94C);
constexpr Color kEssence = Color::FromRgb(0xC070F0);
constexpr Color kWarning = Color::FromRgb(0xF08050);

// The six slot cards in a row, each a button with a badge.
void AddSlots(HeroEquipmentPanel& tab, const GameAssets& assets)
{
    // Dereferenced without a check: the caller must set m_equipmentSlotsRoot before calling this.
    Object& root = *tab.m_equipmentSlotsRoot;
    for (int slot = 0; slot < 6; ++slot)
    {
        // Subtracting 2.5, the middle of 0 to 5, centres the row: slot 0 lands at -2.5 * 86 = -215
        // and slot 5 at 215. Another number of slots needs another middle value as well as another
        // loop bound.
        ItemCard& card = ItemCardBuilder::Build(root, "EquipmentSlot" + std::to_string(slot), assets,
                                                {(static_cast<float>(slot) - 2.5f) * kSlotStep, 0.0f});
        card.GetObject().GetComponent<RectTransform>()->SetLocalScale({kSlotScale, kSlotScale});
        Object& badge =
            UiBuilder::AddImage(card.GetObject(), "Badge", kBadgeSize, kBadgePosition, kBadge).GetObject();
        badge.GetComponent<UiImage>()->sprite.texture = "ui/circle";
        // Starts hidden; the card's button receives the badge as its notification object below,
        // and so controls it from then on.
        badge.SetActive(false);
        card.pushButton->m_useNotification = true;
        card.pushButton->m_notificationParent = &badge;
        card.InitItemGraphics(std::string());
        // Appended in loop order, so on a new tab the position in m_itemCardList equals the number
        // in the object's name.
        tab.m_itemCardList.emplace_back(&card);
    }
}

// Makes a standard button and then replaces its size, since the AddButton call used here takes a
// position but no size.
PushButton& AddSmallButton(Object& tab, const std::string& name, const char* term, Vec2 position, Vec2 size)
{
    PushButton& button = UiBuilder::AddButton(tab, name, term, position);
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = size;
    return button;
}

// A box that takes touches (a tooltip's trigger) with a label line and a value line.
Text& AddStat(Object& tab, const std::string& name, const char* labelTerm, float x, TooltipView& view,
              Ref<Tooltip>& tooltip)
{
    // The label and the value are children of this box, placed 16 above and 12 below its centre,
    // so moving the box moves the whole stat.
    UiImage& box = UiBuilder::AddImage(tab, name, kStatSize, {x, kStatsY}, UiTheme::kPopupFrame);
    UiBuilder::AddLocalizedText(box.GetObject(), "Label", labelTerm, UiTheme::kFootnote, {0.0f, 16.0f},
                                {kStatSize.x, 24.0f});
    Text& value = UiBuilder::AddText(box.GetObject(), "Value", "", UiTheme::kCounter, {0.0f, -12.0f},
                                     {kStatSize.x, 28.0f});
    // Two results leave this helper: the trigger goes through the reference straight into the
    // tab's tooltip field, and the value text is returned.
    tooltip = &TooltipBuilder::AddTrigger(box.GetObject(), view);
    return value;
}

// A picture on a coloured box (faction, class); the box is the tooltip's trigger.
UiImage& AddHeaderIcon(Object& tab, const std::string& name, float x, UiImage*& background)
{
    // Written through the reference parameter, because the caller needs the box again later, both
    // for the tab's background field and for the tooltip trigger.
    background = &UiBuilder::AddImage(tab, name, kHeaderIconSize, {x, kHeaderIconY}, UiTheme::kPopupFrame);
    UiImage& icon =
        UiBuilder::AddImage(background->GetObject(), "Icon", kHeaderIconInside, {}, Color::White());
    // The icon lies over the box and would otherwise take the touch meant for the box's tooltip
    // trigger.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    return icon;
}

// A button whose label the tab writes (a rank, a count of levels).
PushButton& AddWrittenButton(Object& tab, const std::string& name, Vec2 position, Vec2 size,
                             Vec2 labelPosition, UiTheme::TextStyle style)
{
    // Put together by hand from an image, a text and a PushButton, because UiBuilder::AddButton
    // labels its button from a term, and this label has to stay free for the tab to write.
    UiImage& image = UiBuilder::AddImage(tab, name, size, position, UiTheme::kButton);
    Text& label = UiBuilder::AddText(image.GetObject(), "Label", "", style, labelPosition, {size.x, 30.0f});
    auto& button = *image.GetObject().AddComponent<PushButton>();
    // The empty label is reachable through m_texts; a button made here has it as the entry this
    // helper appends.
    button.m_texts.emplace_back(&label);
    return button;
}

// A written button with a picture above its label. The 56-unit icon is raised by 8, so it covers y
// -20 to 36 within a box that reaches from -42 to 42, leaving the lower edge to the label centred
// at -30.
PushButton& AddSpellButton(Object& tab, const std::string& name, float x)
{
    PushButton& button =
        AddWrittenButton(tab, name, {x, kSpellY}, kSpellSize, {0.0f, -30.0f}, UiTheme::kFootnote);
    UiImage& icon =
        UiBuilder::AddImage(button.GetObject(), "Icon", {56.0f, 56.0f}, {0.0f, 8.0f}, Color::White());
    // Touches pass through the picture to the button's own image, which also carries the tooltip
    // trigger added at the end of the tab's Build.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    button.m_icons.emplace_back(&icon);
    return button;
}

// The style sets the look shared with other counters; the colour is then replaced on this one
// text, which is how the two currencies are told apart.
Text& AddCostText(Object& parent, const std::string& name, Vec2 position, Color color)
{
    Text& text = UiBuilder::AddText(parent, name, "", UiTheme::kCounter, position, kCostSize);
    text.color = color;
    return text;
}

// The level-up effect: a golden burst rising from the model's feet.
void RegisterEffect(Engine& engine)
{
    // The template belongs to the engine, not to the tab, so building a second tab in the same
    // engine finds it already there and leaves it alone.
    if (engine.templates().Has(kEffectTemplate))
        return;
    engine.templates().Register(kEffectTemplate,
                                [](Engine& built, const nlohmann::json&, Object* parent)
                                {
                                    Object* effect = built.CreateObject(kEffectTemplate, parent);
                                    auto* particles = effect->AddComponent<ParticleSystem>();
                                    particles->looping = false;
                                    particles->duration = kEffectDuration;
                                    // No steady emission: all the particles come from the single
                                    // burst of 40 at time 0. They live at most 1.0 second, so the
                                    // last one is gone before the 1.2-second duration ends.
                                    particles->rateOverTime = 0.0f;
                                    particles->bursts = {{0.0f, 40}};
                                    particles->startLifetime = {0.6f, 1.0f};
                                    particles->startSpeed = {1.5f, 3.0f};
                                    particles->startSize = {0.08f, 0.16f};
                                    particles->startColor = kGold;
                                    // The same gold as the start colour but with zero alpha, so
                                    // particles fade out without shifting hue. Change both colours
                                    // together.
                                    particles->endColor = Color::FromRgb(0xF2C94C, 0.0f);
                                    particles->shapeSpread = 40.0f;
                                    particles->shapeRadius = 0.4f;
                                    return effect;
                                });
}

} // namespace

HeroEquipmentPanel& HeroEquipmentPanelBuilder::Build(Object& tabArea, const GameAssets& assets,
                                                     LevelUpConfirmPopup* popup)
{
    // All three registrations come before the first piece of the tab is built, so the art and the
    // effect can be looked up by name from then on.
    CardArt::RegisterPlaceholderArt(assets);
    HeroTabStand::RegisterSpellArt(assets);
    RegisterEffect(tabArea.engine());
    Object& tabObject =
        UiBuilder::AddBackdrop(tabArea, "HeroEquipmentPanel", UiTheme::kTouchArea).GetObject();
    auto& tab = *tabObject.AddComponent<HeroEquipmentPanel>();
    tab.m_heroPanelType = HeroSubPanel::HeroPanelType::EquipmentPanel;
    tab.m_assets = &assets;
    // This is the template's name, not a live particle system; an instance exists only after the
    // template is created by that name.
    tab.m_levelUPParticleSystem = kEffectTemplate;
    // The stand is given the engine rather than the tab object, so it is not a descendant of the
    // tab: deactivating the tab object alone does not deactivate the model.
    tab.m_heroPanelPreview = &HeroTabStand::Build(tabArea.engine(), assets, "HeroEquipmentPreview");
    tab.m_levelUpConfirmPopup = popup;

    tab.m_characterNameTxt = &UiBuilder::AddText(tabObject, "Name", "", UiTheme::kModalTitle, {0.0f, kNameY});
    tab.m_characterTitleTxt = &UiBuilder::AddText(tabObject, "Title", "", UiTheme::kCounter, {0.0f, kTitleY});
    tab.m_diamondImage =
        &UiBuilder::AddImage(tabObject, "Rarity", kDiamondSize, {kDiamondX, kNameY}, Color::White());
    tab.m_diamondImage->preserveAspect = true;
    // Filled by the two AddHeaderIcon calls below and kept as locals, because their tooltip
    // triggers can be added only after the tooltip view exists.
    UiImage* factionBox = nullptr;
    UiImage* classBox = nullptr;
    tab.m_factionImage = &AddHeaderIcon(tabObject, "Faction", -kHeaderIconX, factionBox);
    tab.m_classImage = &AddHeaderIcon(tabObject, "Class", kHeaderIconX, classBox);
    tab.m_statsInfoButton =
        &UiBuilder::AddButton(tabObject, "StatsInfo", "HERO_STATS_INFO", {kHeaderIconX, kStatsInfoY});
    tab.m_statsInfoButton->GetObject().GetComponent<RectTransform>()->sizeDelta = kStatsInfoSize;
    tab.m_factionImageBG = factionBox;
    tab.m_classImageBG = classBox;

    // With centres at 238 either side and a width of 56, the inner edges are at 210, well clear of
    // the showcase area, which reaches only 100 from the centre. Enlarging either one must keep
    // them apart, or the later sibling takes the other's taps.
    tab.m_prevHeroBtn =
        &UiBuilder::AddButton(tabObject, "PreviousHero", "HERO_PREVIOUS", {-kArrowX, kArrowY});
    tab.m_nextHeroBtn = &UiBuilder::AddButton(tabObject, "NextHero", "HERO_NEXT", {kArrowX, kArrowY});
    for (PushButton* arrow : {tab.m_prevHeroBtn.Get(), tab.m_nextHeroBtn.Get()})
        arrow->GetObject().GetComponent<RectTransform>()->sizeDelta = kArrowSize;

    // A clear hit area over the standing hero: nothing is drawn, a tap opens the showcase.
    UiImage& hero =
        UiBuilder::AddImage(tabObject, "ShowcaseHero", kShowcaseArea, {0.0f, kArrowY}, Color::Clear());
    tab.m_showcaseBtn = hero.GetObject().AddComponent<PushButton>();
    tab.m_spellButton = &AddSpellButton(tabObject, "ActiveSpell", -kSpellX);
    tab.m_passiveButton = &AddSpellButton(tabObject, "PassiveSpell", kSpellX);
    // A plain node that groups the caption and the number; their positions are relative to it, so
    // kPowerY moves both.
    Object& power = UiFactory::CreateNode(tabObject, "Power", {220.0f, 40.0f}).GetObject();
    power.GetComponent<RectTransform>()->anchoredPosition = {0.0f, kPowerY};
    UiBuilder::AddLocalizedText(power, "Label", kPowerTerm, UiTheme::kCounter, {-50.0f, 0.0f},
                                {110.0f, 40.0f});
    tab.m_strengthText =
        &UiBuilder::AddText(power, "Value", "", UiTheme::kStatus, {50.0f, 0.0f}, {110.0f, 40.0f});
    tab.m_strengthText->color = kGold;

    // One view serves all eight triggers: four stats, faction, class and two spells. It has to be
    // built before the first AddStat call, which already needs it.
    TooltipView& tooltips = TooltipBuilder::Build(tabObject);
    // Half of the three steps between four boxes, to the left: -1.5 * 128 = -192. The boxes then
    // stand at -192, -64, 64 and 192, centred on the tab.
    const float firstStat = -1.5f * kStatStep;
    tab.m_levelText = &AddStat(tabObject, "Level", "LEVEL", firstStat, tooltips, tab.m_levelTooltip);
    tab.m_hpText =
        &AddStat(tabObject, "Health", "HEALTH_POINT", firstStat + kStatStep, tooltips, tab.m_healthTooltip);
    tab.m_attackText = &AddStat(tabObject, "Attack", "CUMULATIVE_STRENGTH", firstStat + 2.0f * kStatStep,
                                tooltips, tab.m_attackTooltip);
    tab.m_defText = &AddStat(tabObject, "Defense", "DEFENSE", firstStat + 3.0f * kStatStep, tooltips,
                             tab.m_defenseTooltip);
    tab.m_factionTooltip = &TooltipBuilder::AddTrigger(factionBox->GetObject(), tooltips);
    tab.m_classTooltip = &TooltipBuilder::AddTrigger(classBox->GetObject(), tooltips);

    // Both prices hang under one node, so m_currencyContainer can show or hide them together.
    // Their x offsets repeat kButtonX, which lines them up with the two outer buttons below; the
    // node itself must stay at x 0 for that to hold.
    Object& costs = UiFactory::CreateNode(tabObject, "Costs", {520.0f, 30.0f}).GetObject();
    costs.GetComponent<RectTransform>()->anchoredPosition = {0.0f, kCostY};
    tab.m_currencyContainer = &costs;
    tab.m_softCurrencyText = &AddCostText(costs, "SoftCurrency", {-kButtonX, 0.0f}, kGold);
    tab.m_rubyCurrencyText = &AddCostText(costs, "HeroEssence", {kButtonX, 0.0f}, kEssence);
    tab.m_levelUPBtn = &UiBuilder::AddButton(tabObject, "LevelUp", kLevelUpTerm, {-kButtonX, kButtonY});
    // Replaces the button's own repeat delay. Raising it would drop some of the quick taps that
    // are meant to be collected.
    tab.m_levelUPBtn->delayBeforeClickingAgain = kLevelUpClickDelay;
    tab.m_levelUPMaxBtn = &AddWrittenButton(tabObject, "LevelUpMax", {kButtonX, kButtonY},
                                            UiTheme::kButtonSize, {}, UiTheme::kButtonLabel);
    tab.m_levelUPStepBtn =
        &UiBuilder::AddButton(tabObject, "LevelUpStep", kLevelUpStepTerm, {0.0f, kButtonY});
    Object& maxCost = UiFactory::CreateNode(tabObject, "MaxCost", kCostSize).GetObject();
    maxCost.GetComponent<RectTransform>()->anchoredPosition = {kButtonX, kMaxCostY};
    tab.m_currencyMaxContainer = &maxCost;
    // Despite the field's name this is the price line beneath the max button. The button's own
    // label is the one AddWrittenButton placed in its m_texts.
    tab.m_levelUPMaxBtnText = &AddCostText(maxCost, "Price", {}, kGold);
    // The object is stored, not the text, since the wording is fixed by the term and only its
    // visibility is left to change.
    tab.m_maxedOutLevel =
        &UiBuilder::AddLocalizedText(tabObject, "Maxed", kMaxedTerm, UiTheme::kStatus, {0.0f, kButtonY})
             .GetObject();
    LocalizedText& needAscension = UiBuilder::AddLocalizedText(tabObject, "NeedAscension", kNeedAscensionTerm,
                                                               UiTheme::kMessage, {0.0f, kButtonY});
    // The localized text works on a Text component of the same object, so the colour is set there.
    needAscension.GetObject().GetComponent<Text>()->color = kWarning;
    tab.m_needAscendText = &needAscension.GetObject();

    // Must be created and stored before AddSlots, which reads it back from the tab to parent the
    // cards.
    tab.m_equipmentSlotsRoot = &UiFactory::CreateNode(tabObject, "EquipmentSlots", kSlotsSize).GetObject();
    tab.m_equipmentSlotsRoot->GetComponent<RectTransform>()->anchoredPosition = {0.0f, kSlotsY};
    AddSlots(tab, assets);
    // Mirrors the StatsInfo button: same height and size, with the x sign reversed, so it falls
    // under the faction icon at -215.
    tab.m_resetButton =
        &AddSmallButton(tabObject, "ResetHero", kResetTerm, {-kHeaderIconX, kStatsInfoY}, kStatsInfoSize);
    tab.m_autoEquipBtn = &AddSmallButton(tabObject, "AutoEquip", kAutoEquipTerm,
                                         {-kSlotButtonX, kSlotButtonY}, kSlotButtonSize);
    tab.m_removeEquipBtn = &AddSmallButton(tabObject, "RemoveEquipment", kRemoveAllTerm,
                                           {kSlotButtonX, kSlotButtonY}, kSlotButtonSize);
    // The spell buttons were made before the tooltip view, so their triggers are added here. Each
    // trigger shares its object with the PushButton, so one object handles both the tap and the
    // tooltip.
    tab.m_activeSpellTooltip = &TooltipBuilder::AddTrigger(tab.m_spellButton->GetObject(), tooltips);
    tab.m_passiveSpellTooltip = &TooltipBuilder::AddTrigger(tab.m_passiveButton->GetObject(), tooltips);
    // The bubble draws over everything the tab built.
    tooltips.GetObject().SetAsLastSibling();
    return tab;
}

LevelUpConfirmPopup& LevelUpConfirmPopupBuilder::Build(Object& canvas)
{
    // A full-screen root holds both the backdrop and the frame, so switching this one object shows
    // or hides the whole popup.
    Object& root = UiFactory::CreateNode(canvas, "LevelUpConfirmPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<LevelUpConfirmPopup>();
    // The backdrop is the frame's sibling, so a tap on the frame does not reach its button.
    popup.m_closeModalButton = UiBuilder::AddBackdrop(root, "LevelUpBackdrop", UiTheme::kScrim)
                                   .GetObject()
                                   .AddComponent<PushButton>();
    popup.m_closeModalButton->delayBeforeClickingAgain = 0.0f;
    // Added after the backdrop, so it draws over it. Everything below is a child of the frame and
    // is placed from the frame's centre.
    Object& frame =
        UiBuilder::AddImage(root, "Frame", UiTheme::kPopupSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", kConfirmTitleTerm, UiTheme::kPopupTitle,
                                {0.0f, UiTheme::kPopupTitleY}, {UiTheme::kPopupSize.x, 40.0f});
    popup.m_abilityTypeText =
        &UiBuilder::AddText(frame, "AbilityType", "", UiTheme::kCounter, {0.0f, 100.0f}, {400.0f, 30.0f});
    popup.m_abilityImage =
        &UiBuilder::AddImage(frame, "AbilityImage", {80.0f, 80.0f}, {0.0f, 35.0f}, Color::White());
    popup.m_abilityImage->preserveAspect = true;
    popup.m_abilityNameText =
        &UiBuilder::AddText(frame, "AbilityName", "", UiTheme::kButtonLabel, {0.0f, -30.0f}, {420.0f, 34.0f});
    popup.m_abilityLevelText =
        &UiBuilder::AddText(frame, "AbilityLevel", "", UiTheme::kMessage, {0.0f, -70.0f}, {420.0f, 30.0f});
    popup.m_confirmButton = &UiBuilder::AddButton(frame, "ConfirmLevelUp", kConfirmTerm, {0.0f, -145.0f});
    popup.m_closeButton = &UiBuilder::AddButton(frame, "CloseLevelUp", "POPUP_CLOSE_MARK", {195.0f, 175.0f});
    popup.m_closeButton->GetObject().GetComponent<RectTransform>()->sizeDelta = {48.0f, 48.0f};
    popup.m_closeButton->m_callbackType = PushButton::CallbackType::Close;
    // Done last, once the tree is complete and the fields are set; whoever opens the popup has to
    // activate it.
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
