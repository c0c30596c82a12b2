/*
 * Assembles the showcase's node tree and hands the finished pieces to a CharacterShowcasePanel
 * through its fields. Placeholder pictures and spell glyphs are registered first; then come the
 * touch backdrop that carries the panel component, the model stand, the texts, a row of four icon
 * slots, two buttons and one tooltip. The stand is an object of its own outside the canvas, tied
 * to the panel by a HeroPreview pointer. No hero is chosen here, so the name starts empty.
 */
#include "screens/heroes/CharacterShowcasePanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/Tooltip.h"
#include "screens/heroes/TooltipBuilder.h"
#include "staging/CharacterModel.h"
#include "staging/HeroPreview.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr const char* kNewHeroTerm = "SHOWCASE_NEW_HERO";
constexpr const char* kNextTerm = "SHOWCASE_NEXT";
constexpr const char* kBackTerm = "SHOWCASE_BACK";
constexpr const char* kFactionTerm = "SHOWCASE_FACTION";
constexpr const char* kClassTerm = "SHOWCASE_CLASS";
constexpr const char* kActiveTerm = "ACTIVE";
constexpr const char* kPassiveTerm = "PASSIVE";

// Canvas units from the screen's centre, y up: the caption, name and rarity at the top, the four
// icons and the button at the bottom, the model between them.
constexpr float kCaptionY = 400.0f;
constexpr float kNameY = 335.0f;
constexpr float kDiamondY = 275.0f;
constexpr Vec2 kDiamondSize{44.0f, 44.0f};
constexpr float kIconRowY = -250.0f;
constexpr float kIconStep = 120.0f;
constexpr Vec2 kIconBoxSize{96.0f, 96.0f};
constexpr Vec2 kIconSize{72.0f, 72.0f};
// Measured from the box's centre: the box ends at -48, and a 30-unit label centred at -72 starts
// at -57, nine units lower.
constexpr float kIconLabelY = -72.0f;
// As wide as the step between slots, so neighbouring labels meet edge to edge without overlapping,
// while the 96-unit boxes keep 24 units between them.
constexpr Vec2 kIconLabelSize{kIconStep, 30.0f};
constexpr float kButtonY = -400.0f;
constexpr Color kCaptionColor = Color::FromRgb(0xF2C94C);
// World units: where the model stands under the menu camera, and how much larger it is shown
// than on the grid.
constexpr Vec3 kStandPosition{0.0f, -1.2f, 0.0f};
constexpr float kStandScale = 1.8f;

// Borrowed references to one slot's two images. The nodes belong to the object tree, so pointers
// taken from them stay good after this struct is gone.
struct IconSlot
{
    UiImage& box;
    UiImage& icon;
};

// A coloured box with an icon and a label under it; the box is the tooltip's trigger.
IconSlot AddIconSlot(Object& panel, const std::string& name, const char* labelTerm, float x)
{
    UiImage& box = UiBuilder::AddImage(panel, name, kIconBoxSize, {x, kIconRowY}, UiTheme::kPopupFrame);
    UiImage& icon = UiBuilder::AddImage(box.GetObject(), "Icon", kIconSize, {}, Color::White());
    // The icon covers the middle of its box and must let touches through to it, or the tooltip
    // would answer at the rim alone.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    UiBuilder::AddLocalizedText(box.GetObject(), "Label", labelTerm, UiTheme::kFootnote, {0.0f, kIconLabelY},
                                kIconLabelSize);
    return {box, icon};
}

// The spell and passive pictures of every hero that has none: a glyph icon each ("S" and "P" in
// a hue of the sprite's name).
void RegisterSpellArt(const GameAssets& assets)
{
    // An empty name is passed over, a name with a revision other than 0 keeps the picture it has,
    // and a name without a glyph stays unregistered. A sprite called "heal", for example, gets the
    // picture found under "icon/heal".
    SpriteRegistry& registry = SpriteRegistry::Get();
    for (const GameAssets::CharacterAssetsSO& hero : assets.characters())
        for (const std::string* sprite : {&hero.spellSprite, &hero.passiveSprite})
            if (!sprite->empty() && registry.Revision(*sprite) == 0)
                if (const Image* painted = registry.Find("icon/" + *sprite))
                    registry.Register(*sprite, *painted);
}

HeroPreview& BuildStand(Engine& engine, const GameAssets& assets)
{
    // Made without a parent, so the stand below it is placed in world units, not in canvas units.
    Object* root = engine.CreateObject("CharacterShowcasePreview");
    auto* preview = root->AddComponent<HeroPreview>();
    preview->m_assets = &assets;
    Object* stand = engine.CreateObject("Stand", root);
    stand->transform().localPosition = kStandPosition;
    // The scale sits on the stand, so a model parented to it grows 1.8 times on each axis while
    // its own local scale stays untouched.
    stand->transform().localScale = Vec3::One() * kStandScale;
    preview->m_characterTFM = stand;
    // Left inactive, so building the panel does not yet put a stand in the menu camera's view.
    root->SetActive(false);
    return *preview;
}

} // namespace

CharacterShowcasePanel& CharacterShowcasePanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    RegisterSpellArt(assets);
    // The panel takes every touch without hiding the model and its backdrop behind it.
    Object& panelObject =
        UiBuilder::AddBackdrop(canvas, "CharacterShowcasePanel", UiTheme::kTouchArea).GetObject();
    auto& panel = *panelObject.AddComponent<CharacterShowcasePanel>();
    panel.m_assets = &assets;
    panel.m_characterShowcasePreview = &BuildStand(canvas.engine(), assets);

    LocalizedText& caption = UiBuilder::AddLocalizedText(panelObject, "NewHero", kNewHeroTerm,
                                                         UiTheme::kScreenTitle, {0.0f, kCaptionY});
    // The colour belongs to the Text on the caption's own node; AddLocalizedText is relied on to
    // have put one there.
    caption.GetObject().GetComponent<Text>()->color = kCaptionColor;
    panel.m_unlockedTxt = &caption.GetObject();
    panel.m_characterNameTxt =
        &UiBuilder::AddText(panelObject, "Name", "", UiTheme::kModalTitle, {0.0f, kNameY});
    panel.m_diamondImage =
        &UiBuilder::AddImage(panelObject, "Rarity", kDiamondSize, {0.0f, kDiamondY}, Color::White());
    panel.m_diamondImage->preserveAspect = true;

    // Centres four slots: 1.5 steps left of the middle is -180, so the row runs -180, -60, 60,
    // 180. Another slot count needs another factor, such as -2 for five.
    const float firstX = -1.5f * kIconStep;
    const IconSlot faction = AddIconSlot(panelObject, "Faction", kFactionTerm, firstX);
    const IconSlot heroClass = AddIconSlot(panelObject, "Class", kClassTerm, firstX + kIconStep);
    const IconSlot spell = AddIconSlot(panelObject, "ActiveSpell", kActiveTerm, firstX + 2.0f * kIconStep);
    const IconSlot passive =
        AddIconSlot(panelObject, "PassiveSpell", kPassiveTerm, firstX + 3.0f * kIconStep);
    panel.m_factionImageBG = &faction.box;
    panel.m_factionImage = &faction.icon;
    panel.m_classImageBG = &heroClass.box;
    panel.m_classImage = &heroClass.icon;
    // Faction and class hand over box and icon, the two spells their icon alone.
    panel.m_spellImage = &spell.icon;
    panel.m_passiveImage = &passive.icon;

    panel.m_nextButton = &UiBuilder::AddButton(panelObject, "Next", kNextTerm, {0.0f, kButtonY});
    // Back takes the same spot as Next, so the two cover each other whenever both are active.
    panel.m_backButton = &UiBuilder::AddButton(panelObject, "Back", kBackTerm, {0.0f, kButtonY});

    // One tooltip view serves all four triggers and so must exist before they are added.
    TooltipView& tooltip = TooltipBuilder::Build(panelObject);
    panel.m_factionTooltip = &TooltipBuilder::AddTrigger(faction.box.GetObject(), tooltip);
    panel.m_classTooltip = &TooltipBuilder::AddTrigger(heroClass.box.GetObject(), tooltip);
    panel.m_activeSpellTooltip = &TooltipBuilder::AddTrigger(spell.box.GetObject(), tooltip);
    panel.m_passiveSpellTooltip = &TooltipBuilder::AddTrigger(passive.box.GetObject(), tooltip);
    return panel;
}

} // namespace ostrel
