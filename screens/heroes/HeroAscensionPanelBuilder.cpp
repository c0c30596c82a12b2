/*
 * Assembles the ascension tab and its confirmation popup: each Build creates the nodes, adds the
 * component and stores references to the texts, cards, images and buttons in its fields. The
 * values stay blank here, as the components write them once a hero is known. Both builders
 * register the placeholder card art first, and the tab's builder adds effect templates that can
 * then be created by name. The tab is handed the popup as a pointer, so a caller that wants it
 * opened builds the popup first. Positions count from the parent's centre, so a nested text moves
 * with its parent.
 */
#include "screens/heroes/HeroAscensionPanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroTabStand.h"

#include <array>
#include <string>

namespace ostrel
{

namespace
{

// These are localization terms, not shown text; a renamed one has to change in the localization
// table as well.
constexpr const char* kAscendTerm = "HERO_ASCEND";
constexpr const char* kMaxedTerm = "HERO_ASCENSION_MAXED";
constexpr const char* kTokensTerm = "HERO_TOKENS";
constexpr const char* kPowerTerm = "POWER";
constexpr const char* kConfirmTitleTerm = "ASCENSION_CONFIRM_TITLE";
constexpr const char* kConfirmTerm = "ASCENSION_CONFIRM";

// Canvas units from the tab area's centre (the whole screen), y up.
constexpr float kNameY = 325.0f;
constexpr float kTitleY = 292.0f;
constexpr float kDiamondX = -150.0f;
constexpr Vec2 kDiamondSize{36.0f, 36.0f};
constexpr Vec2 kArrowSize{56.0f, 90.0f};
// Mirrored by sign for the two arrows: at 238 with a width of 56, each covers 210 to 266 on its
// side.
constexpr float kArrowX = 238.0f;
constexpr float kArrowY = 150.0f;
constexpr float kPowerY = 12.0f;
constexpr float kCardX = 120.0f;
constexpr float kCardY = -88.0f;
constexpr float kRarityY = -190.0f;
constexpr float kTokensLabelY = -228.0f;
// The bar covers -272 to -244 around this centre, which leaves 4 units under the label's box, 24
// high at -228.
constexpr float kBarY = -258.0f;
constexpr Vec2 kBarSize{320.0f, 28.0f};
constexpr float kButtonY = -326.0f;
constexpr Color kGold = Color::FromRgb(0xF2C94C);
// Seconds of game time a rarity's effect lasts.
constexpr float kEffectDuration = 1.5f;

// Canvas units inside the confirmation's frame: the title, the two cards, the rarity line, the
// table (label in the middle, before on the left, after on the right) and the confirm button.
constexpr Vec2 kConfirmFrameSize{500.0f, 700.0f};
constexpr float kConfirmTitleY = 310.0f;
constexpr float kConfirmCardY = 165.0f;
constexpr float kConfirmRarityY = 55.0f;
// Row n of the table stands at 10 - 38 * n, so the six rows run from 10 down to -180, above the
// button at -290.
constexpr float kRowTopY = 10.0f;
constexpr float kRowStep = 38.0f;
constexpr float kColumnX = 170.0f;
constexpr float kConfirmButtonY = -290.0f;

// The rarity rows' level effects: a burst in the rarity's colour.
void RegisterRarityEffects(Engine& engine, const GameAssets& assets)
{
    // The loop casts 0 up to Mythic, so the rarities must be numbered from zero without gaps, with
    // Mythic as the highest.
    for (int i = 0; i <= static_cast<int>(RarityType::Mythic); ++i)
    {
        const GameAssets::Rarity& rarity = assets.GetRarity(static_cast<RarityType>(i));
        const std::string name = rarity.rarityLevelParticleSystem;
        // A rarity without an effect name gets no template. Has skips what an earlier build
        // registered and, where two rarities share a name, keeps the first one's colour.
        if (name.empty() || engine.templates().Has(name))
            continue;
        const Color color = rarity.rarityColor;
        // The factory runs after this loop has moved on, so it owns copies of the name and the
        // colour.
        engine.templates().Register(name,
                                    [name, color](Engine& built, const nlohmann::json&, Object* parent)
                                    {
                                        Object* effect = built.CreateObject(name, parent);
                                        auto* particles = effect->AddComponent<ParticleSystem>();
                                        // Sixty particles leave at time 0 and none follow. The
                                        // longest-lived lasts 1.3 seconds, within the duration of
                                        // 1.5, so the burst has faded before the effect's time is
                                        // up.
                                        particles->looping = false;
                                        particles->duration = kEffectDuration;
                                        particles->rateOverTime = 0.0f;
                                        particles->bursts = {{0.0f, 60}};
                                        particles->startLifetime = {0.8f, 1.3f};
                                        particles->startSpeed = {1.0f, 3.5f};
                                        particles->startSize = {0.1f, 0.2f};
                                        particles->startColor = color;
                                        // The same colour at zero alpha: the particles fade out
                                        // without a shift in hue.
                                        particles->endColor = Color{color.r, color.g, color.b, 0.0f};
                                        particles->shapeSpread = 180.0f;
                                        particles->shapeRadius = 0.5f;
                                        return effect;
                                    });
    }
}

// A group has the size of the whole screen, so its children use the same coordinates as the tab's
// own, and one alpha on the CanvasGroup reaches all of them.
CanvasGroup& AddGroup(Object& parent, const std::string& name)
{
    Object& node = UiFactory::CreateNode(parent, name, UiTheme::kScreenSize).GetObject();
    return *node.AddComponent<CanvasGroup>();
}

// One line of the confirmation's table: the label term, and the texts before and after.
std::array<Text*, 2> AddRow(Object& frame, const std::string& name, const char* labelTerm, int row)
{
    // Row 0 lies at 10, row 3 at 10 - 38 * 3 = -104.
    const float y = kRowTopY - kRowStep * static_cast<float>(row);
    UiBuilder::AddLocalizedText(frame, name, labelTerm, UiTheme::kFootnote, {0.0f, y}, {200.0f, 30.0f});
    // The order of the pair matters: the popup's builder takes index 0 as the value before and
    // index 1 as the value after.
    return {&UiBuilder::AddText(frame, name + "Now", "", UiTheme::kCounter, {-kColumnX, y}, {140.0f, 30.0f}),
            &UiBuilder::AddText(frame, name + "Next", "", UiTheme::kCounter, {kColumnX, y}, {140.0f, 30.0f})};
}

} // namespace

// The header, the arrows and the power hang on the tab itself and stay in view in both states.
// What depends on a further ascension sits in one group and the maxed-out line in another, so that
// the panel can switch each as a whole.
HeroAscensionPanel& HeroAscensionPanelBuilder::Build(Object& tabArea, const GameAssets& assets,
                                                     AscensionConfirmPopup* popup)
{
    CardArt::RegisterPlaceholderArt(assets);
    RegisterRarityEffects(tabArea.engine(), assets);
    Object& tabObject =
        UiBuilder::AddBackdrop(tabArea, "HeroAscensionPanel", UiTheme::kTouchArea).GetObject();
    auto& tab = *tabObject.AddComponent<HeroAscensionPanel>();
    tab.m_heroPanelType = HeroSubPanel::HeroPanelType::AscensionPanel;
    tab.m_assets = &assets;
    // The stand is built from the engine and not under the tab's object, so hiding the tab does
    // not hide the model; the panel has to do that itself.
    tab.m_heroPanelPreview = &HeroTabStand::Build(tabArea.engine(), assets, "HeroAscensionPreview");
    tab.m_ascensionConfirmPopup = popup;

    tab.m_characterNameTxt = &UiBuilder::AddText(tabObject, "Name", "", UiTheme::kModalTitle, {0.0f, kNameY});
    tab.m_characterTitleTxt = &UiBuilder::AddText(tabObject, "Title", "", UiTheme::kCounter, {0.0f, kTitleY});
    tab.m_diamondImage =
        &UiBuilder::AddImage(tabObject, "Rarity", kDiamondSize, {kDiamondX, kNameY}, Color::White());
    tab.m_diamondImage->preserveAspect = true;
    tab.m_prevHeroBtn =
        &UiBuilder::AddButton(tabObject, "PreviousHero", "HERO_PREVIOUS", {-kArrowX, kArrowY});
    tab.m_nextHeroBtn = &UiBuilder::AddButton(tabObject, "NextHero", "HERO_NEXT", {kArrowX, kArrowY});
    // AddButton was called without a size, so the two arrows get theirs here.
    for (PushButton* arrow : {tab.m_prevHeroBtn.Get(), tab.m_nextHeroBtn.Get()})
        arrow->GetObject().GetComponent<RectTransform>()->sizeDelta = kArrowSize;
    // Label and value are placed from this node, 50 units to either side, so kPowerY moves both
    // together.
    Object& power = UiFactory::CreateNode(tabObject, "Power", {220.0f, 40.0f}).GetObject();
    power.GetComponent<RectTransform>()->anchoredPosition = {0.0f, kPowerY};
    UiBuilder::AddLocalizedText(power, "Label", kPowerTerm, UiTheme::kCounter, {-50.0f, 0.0f},
                                {110.0f, 40.0f});
    tab.m_powerText =
        &UiBuilder::AddText(power, "Value", "", UiTheme::kStatus, {50.0f, 0.0f}, {110.0f, 40.0f});
    tab.m_powerText->color = kGold;

    CanvasGroup& ascension = AddGroup(tabObject, "Ascension");
    tab.m_ascensionCanvasGroup = &ascension;
    Object& group = ascension.GetObject();
    for (int i = 0; i < 2; ++i)
    {
        // Index 0 is the hero now, on the left at -120, and index 1 the next rarity, on the right
        // at 120. A card and its rarity line share both the index and the x.
        const float x = (i == 0 ? -1.0f : 1.0f) * kCardX;
        tab.m_characterCardList[i] =
            &CharacterCardBuilder::Build(group, i == 0 ? "CurrentCard" : "NextCard", assets, {x, kCardY});
        tab.m_characterRarityTxtList[i] =
            &UiBuilder::AddText(group, i == 0 ? "CurrentRarity" : "NextRarity", "", UiTheme::kCounter,
                                {x, kRarityY}, {200.0f, 30.0f});
    }
    UiBuilder::AddText(group, "Arrow", ">", UiTheme::kScreenTitle, {0.0f, kCardY}, {60.0f, 60.0f});
    UiBuilder::AddLocalizedText(group, "TokensLabel", kTokensTerm, UiTheme::kFootnote, {0.0f, kTokensLabelY},
                                {kBarSize.x, 24.0f});
    // The track is the parent of the fill and the text. The fill has the track's full size and is
    // cut by its fill amount; the text is added after it, so that it draws on top.
    UiImage& bar = UiBuilder::AddImage(group, "TokenBar", kBarSize, {0.0f, kBarY}, UiTheme::kBarTrack);
    UiImage& fill = UiBuilder::AddImage(bar.GetObject(), "Fill", kBarSize, {}, UiTheme::kBarFill);
    fill.type = UiImage::Type::Filled;
    fill.raycastTarget = false;
    tab.m_xpBarFillImg = &fill;
    tab.m_charPieceCurrencyText =
        &UiBuilder::AddText(bar.GetObject(), "Tokens", "", UiTheme::kCounter, {}, kBarSize);
    tab.m_ascensionBtn = &UiBuilder::AddButton(group, "Ascend", kAscendTerm, {0.0f, kButtonY});

    // The line takes the height of the cards, as the two groups lie over each other and stand for
    // opposite states.
    CanvasGroup& maxOut = AddGroup(tabObject, "MaxedOut");
    tab.m_maxOutCanvasGroup = &maxOut;
    UiBuilder::AddLocalizedText(maxOut.GetObject(), "Maxed", kMaxedTerm, UiTheme::kStatus, {0.0f, kCardY});
    return tab;
}

// The scrim goes in before the frame, so that the frame draws over it. Everything else is a child
// of the frame and is placed from the frame's centre.
AscensionConfirmPopup& AscensionConfirmPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "AscensionConfirmPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<AscensionConfirmPopup>();
    UiBuilder::AddBackdrop(root, "Backdrop", UiTheme::kScrim);
    Object& frame =
        UiBuilder::AddImage(root, "Frame", kConfirmFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", kConfirmTitleTerm, UiTheme::kPopupTitle,
                                {0.0f, kConfirmTitleY}, {kConfirmFrameSize.x, 40.0f});
    popup.m_currentPortrait =
        &CharacterCardBuilder::Build(frame, "CurrentCard", assets, {-kColumnX, kConfirmCardY});
    popup.m_nextPortrait = &CharacterCardBuilder::Build(frame, "NextCard", assets, {kColumnX, kConfirmCardY});
    UiBuilder::AddText(frame, "Arrow", ">", UiTheme::kScreenTitle, {0.0f, kConfirmCardY}, {60.0f, 60.0f});
    popup.m_currentRarity = &UiBuilder::AddText(frame, "CurrentRarity", "", UiTheme::kCounter,
                                                {-kColumnX, kConfirmRarityY}, {200.0f, 30.0f});
    popup.m_ascendedRarity = &UiBuilder::AddText(frame, "AscendedRarity", "", UiTheme::kCounter,
                                                 {kColumnX, kConfirmRarityY}, {200.0f, 30.0f});
    // The references name the popup's own fields, so an assignment through a row fills the popup
    // directly.
    struct Row
    {
        const char* name;
        const char* term;
        Ref<Text>& now;
        Ref<Text>& next;
    };
    const Row rows[] = {
        {"MaxLevel", "ASCENSION_MAX_LEVEL", popup.m_currentMaxLevel, popup.m_ascendedMaxLevel},
        {"Health", "HEALTH_POINTS", popup.m_currentHealth, popup.m_ascendedHealth},
        {"AttackDamage", "ATTACK_DAMAGE", popup.m_currentAttackDamage, popup.m_ascendedAttackDamage},
        {"AbilityPower", "ABILITY_POWER", popup.m_currentAbilityPower, popup.m_ascendedAbilityPower},
        {"Armor", "ARMOR", popup.m_currentArmor, popup.m_ascendedArmor},
        {"MagicResist", "MAGIC_RESISTANCE", popup.m_currentMagicResist, popup.m_ascendedMagicResist},
    };
    // The array's order is the order on screen. A seventh row would stand at 10 - 38 * 6 = -218,
    // 72 units above the confirm button's centre.
    int index = 0;
    for (const Row& row : rows)
    {
        const std::array<Text*, 2> texts = AddRow(frame, row.name, row.term, index++);
        row.now = texts[0];
        row.next = texts[1];
        // Only the column of values after the ascension is tinted, which sets it apart from the
        // current one.
        texts[1]->color = Color::FromRgb(0x7CE08A);
    }
    popup.m_confirmButton =
        &UiBuilder::AddButton(frame, "ConfirmAscension", kConfirmTerm, {0.0f, kConfirmButtonY});
    // Half the frame is 250 by 350, so the mark sits at (220, 320); at 48 units square it ends 6
    // units inside the edges.
    popup.m_closeButton =
        &UiBuilder::AddButton(frame, "CloseAscension", "POPUP_CLOSE_MARK",
                              {kConfirmFrameSize.x / 2.0f - 30.0f, kConfirmFrameSize.y / 2.0f - 30.0f});
    popup.m_closeButton->GetObject().GetComponent<RectTransform>()->sizeDelta = {48.0f, 48.0f};
    popup.m_closeButton->m_callbackType = PushButton::CallbackType::Close;
    // Comes last: the popup leaves here hidden, with its references set, and waits to be opened.
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
