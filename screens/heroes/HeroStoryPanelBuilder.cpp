/*
 * Assembles the story tab's objects in code and hands their references to the HeroStoryPanel
 * component, which fills them later for each hero. Placeholder art is registered first, then the
 * tab's backdrop object is made, and the pictures, texts and step buttons are added as its
 * children. The texts start empty because no hero is known at build time.
 */
#include "screens/heroes/HeroStoryPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/HeroStoryPanel.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr const char* kPreviousTerm = "HERO_PANEL_PREVIOUS";
constexpr const char* kNextTerm = "HERO_PANEL_NEXT";

// Canvas units from the screen's centre, y up, between the panel's tab bar (top) and its back
// button (bottom).
constexpr Vec2 kBackgroundSize{500.0f, 300.0f};
// Shared by the faction backdrop and the hero's picture. With centre pivots the 300 high backdrop
// spans y 35 to 335 and the 240 high picture 65 to 305.
constexpr float kBackgroundY = 185.0f;
constexpr Vec2 kFactionIconSize{56.0f, 56.0f};
constexpr Vec2 kFactionIconPosition{-205.0f, 290.0f};
constexpr Vec2 kPictureSize{240.0f, 240.0f};
constexpr float kNameY = 5.0f;
constexpr float kTitleY = -35.0f;
constexpr Vec2 kStorySize{470.0f, 200.0f};
// Centred here, the 200 high story spans y -55 to -255, which leaves 43 units above the step
// buttons' top edge at -298.
constexpr float kStoryY = -155.0f;
constexpr float kStepButtonsY = -330.0f;
// Used as -125 and 125: two buttons 200 wide leave a gap of 50 between them.
constexpr float kStepButtonsX = 125.0f;
constexpr Vec2 kStepButtonSize{200.0f, 64.0f};
constexpr Color kTitleColor = Color::FromRgb(0xF2C94C);

// The factions' story pictures that have none: the faction's backdrop and its icon.
void RegisterStoryArt(const GameAssets& assets)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    // Each faction yields two pairs of a wanted sprite name and the picture to stand in for it. A
    // revision of 0 counts as not registered yet, so existing art is kept and a repeated build
    // changes nothing.
    for (const GameAssets::Faction& faction : assets.factions())
        for (const auto& [sprite, painted] :
             {std::pair{&faction.factionStorySprite, "backdrop/" + faction.background},
              std::pair{&faction.factionStoryIconSprite, "icon/" + faction.factionDescription}})
            if (!sprite->empty() && registry.Revision(*sprite) == 0)
                if (const Image* image = registry.Find(painted))
                    registry.Register(*sprite, *image);
}

PushButton& AddStepButton(Object& tab, const std::string& name, const char* term, float x)
{
    PushButton& button = UiBuilder::AddButton(tab, name, term, {x, kStepButtonsY});
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = kStepButtonSize;
    // No pause between clicks, so a player can step quickly through several heroes.
    button.delayBeforeClickingAgain = 0.0f;
    return button;
}

} // namespace

HeroStoryPanel& HeroStoryPanelBuilder::Build(Object& tabArea, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    // Comes second because it copies pictures the registry can already find.
    RegisterStoryArt(assets);
    // The story shows no hero model: its own backdrop covers the world behind the panel.
    Object& tabObject = UiBuilder::AddBackdrop(tabArea, "StoryPanel", UiTheme::kBackdrop).GetObject();
    // The component sits on the backdrop's object, so Show and Hide switch the backdrop and its
    // children together. Its OnCreated binds only buttons already set, so the references below
    // must be in place before that hook runs.
    auto& tab = *tabObject.AddComponent<HeroStoryPanel>();
    // The step events carry this type; left at its default, the tab would report itself as the
    // equipment tab.
    tab.m_heroPanelType = HeroSubPanel::HeroPanelType::StoryPanel;
    tab.m_assets = &assets;

    tab.m_factionBackground = &UiBuilder::AddImage(tabObject, "FactionBackground", kBackgroundSize,
                                                   {0.0f, kBackgroundY}, Color::White());
    tab.m_factionIcon = &UiBuilder::AddImage(tabObject, "FactionIcon", kFactionIconSize, kFactionIconPosition,
                                             Color::White());
    tab.m_factionIcon->preserveAspect = true;
    tab.m_characterPreview =
        &UiBuilder::AddImage(tabObject, "Picture", kPictureSize, {0.0f, kBackgroundY}, Color::White());
    tab.m_characterPreview->preserveAspect = true;
    tab.m_characterName = &UiBuilder::AddText(tabObject, "Name", "", UiTheme::kModalTitle, {0.0f, kNameY});
    tab.m_characterTitle = &UiBuilder::AddText(tabObject, "Title", "", UiTheme::kMessage, {0.0f, kTitleY});
    tab.m_characterTitle->color = kTitleColor;
    tab.m_characterStory =
        &UiBuilder::AddText(tabObject, "Story", "", UiTheme::kMessage, {0.0f, kStoryY}, kStorySize);
    tab.m_prevHeroBtn = &AddStepButton(tabObject, "PreviousHero", kPreviousTerm, -kStepButtonsX);
    tab.m_nextHeroBtn = &AddStepButton(tabObject, "NextHero", kNextTerm, kStepButtonsX);
    return tab;
}

} // namespace ostrel
