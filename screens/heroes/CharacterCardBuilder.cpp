/*
 * Lays out the parts of a hero card under the card's object and puts each into the element list
 * through which CharacterCard later draws. The picture and class icon start with an empty sprite
 * name and the texts unwritten, so the template belongs to no hero until InitCharGraphics runs.
 */
#include "screens/heroes/CharacterCardBuilder.h"

#include "engine/ui/Text.h"
#include "framework/ZembrinCanvasGroup.h"
#include "framework/ZembrinImage.h"
#include "screens/heroes/CardArt.h"

namespace ostrel
{

namespace
{

constexpr Vec2 kPictureSize{104.0f, 104.0f};
constexpr Vec2 kPicturePosition{0.0f, 16.0f};
constexpr Vec2 kLevelBadgeSize{58.0f, 22.0f};
constexpr Vec2 kLevelBadgePosition{-30.0f, 68.0f};
constexpr Vec2 kBonusPosition{44.0f, 68.0f};
constexpr Vec2 kClassSize{30.0f, 30.0f};
constexpr Vec2 kClassPosition{-46.0f, -30.0f};
constexpr Vec2 kRarityGemSize{22.0f, 22.0f};
constexpr Vec2 kRarityGemPosition{48.0f, -32.0f};
// 122 is the card's width of 130 less the 4-unit frame on both sides, so a line spans exactly the
// inside.
constexpr Vec2 kLineSize{122.0f, 20.0f};
constexpr float kNameY = -54.0f;
constexpr float kRarityY = -72.0f;

} // namespace

void CharacterCardBuilder::AddParts(CharacterCard& card, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    card.m_assets = &assets;
    Object& root = card.GetObject();
    card.m_rarityColorImageList.emplace_back(&CardArt::AddFrame(root, kCardSize));
    card.m_charImageList.emplace_back(
        &CardArt::AddImage(root, "Picture", kPictureSize, kPicturePosition, ""));

    Object& badge =
        CardArt::AddImage(root, "LevelBadge", kLevelBadgeSize, kLevelBadgePosition, "", CardArt::kBadge)
            .GetObject();
    // Placed under the badge, not the root: the card switches the parent of each level text, so a
    // text directly under the root would hide the whole card of a hero not owned.
    card.m_levelTxtList.emplace_back(&CardArt::AddText(badge, "Level", kLevelBadgeSize, {}, 15));
    card.m_rarityBonusTextList.emplace_back(
        &CardArt::AddText(root, "Bonus", {40.0f, 22.0f}, kBonusPosition, 18, CardArt::kBonus));

    card.m_classColorImageList.emplace_back(
        &CardArt::AddImage(root, "ClassColor", kClassSize, kClassPosition, "ui/circle"));
    card.m_classImageList.emplace_back(
        &CardArt::AddImage(root, "ClassIcon", kClassSize * 0.75f, kClassPosition, ""));
    card.m_raritySpriteImageList.emplace_back(
        &CardArt::AddImage(root, "RarityGem", kRarityGemSize, kRarityGemPosition, "ui/rounded"));

    card.m_nameTxtList.emplace_back(&CardArt::AddText(root, "Name", kLineSize, {0.0f, kNameY}, 16));
    card.m_rarityTextList.emplace_back(&CardArt::AddText(root, "Rarity", kLineSize, {0.0f, kRarityY}, 13));

    // The group searches for its sprites once every part is in place; a new part belongs above
    // this step.
    auto* group = root.AddComponent<ZembrinCanvasGroup>();
    group->FindAllSprites();
    card.m_canvasGroup = group;
}

} // namespace ostrel
