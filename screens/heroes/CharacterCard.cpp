/*
 * Fills a hero card's element lists from three sources: the catalog gives name and class, the
 * account mirror ownership and level, the asset registry pictures and colours. InitCharGraphics
 * draws a whole hero and remembers its id; InitRarityGraphics can then paint another rarity and
 * bonus over it, leaving the stored level and rarityInfo as they were. Both use the same colour
 * and bonus helpers, and the bonus is shown or hidden by the remembered id, so the hero has to be
 * set first.
 */
#include "screens/heroes/CharacterCard.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "framework/ApplicationManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogNames.h"
#include "screens/heroes/CardElements.h"

namespace ostrel
{

namespace
{

using CardElements::ForEach;

void ShowParent(const Component& component, bool shown)
{
    if (Object* parent = component.GetObject().parent())
        parent->SetActive(shown);
}

} // namespace

void CharacterCard::InitCharGraphics(const std::string& characterID, bool useBaseRarity)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    OSTREL_REQUIRE(catalog && profile, "a hero card needs the scene's catalog and account mirror");
    // Stored before any drawing because DrawBonus asks IsOwned, which looks up this id; set later,
    // the bonus would follow the previous hero's ownership.
    m_idCharacter = characterID;
    const auto info = OstrelProfileHelper::GetRarityInfo(*catalog, *profile, characterID, useBaseRarity);
    OSTREL_REQUIRE(info.has_value(), "a hero card is given only heroes of the catalog");
    rarityInfo = *info;

    const PlayerCharacter* owned = profile->GetCharacterData(characterID);
    level = owned ? owned->level : 0;
    if (ZembrinCanvasGroup* group = m_canvasGroup.Get())
        group->SetGrayscale(owned ? 0.0f : 1.0f);

    DrawPicture(characterID);
    // For a hero not owned the text becomes "LV 0" but stays unseen, because its parent goes
    // inactive; switching the parent also takes away the badge behind the number.
    ForEach(m_levelTxtList,
            [&](Text& text)
            {
                text.SetText("LV " + std::to_string(level));
                ShowParent(text, owned != nullptr);
            });
    DrawBonus(rarityInfo.ascensionBonus);
    DrawRarityColor(assets().GetRarity(rarityInfo.rarity).rarityColor);
    DrawClass(characterID);
    CardElements::SetTexts(m_nameTxtList, ApplicationManager::currentCulture().ToUpper(
                                              catalog->characterCatalog.find(characterID)->second.name));
}

// A later InitCharGraphics brings back the hero's own colours and bonus, but the rarity texts keep
// the name and colour last written here.
void CharacterCard::InitRarityGraphics(RarityType rarityLevel, int ascensionBonus)
{
    const Color color = assets().GetRarity(rarityLevel).rarityColor;
    DrawRarityColor(color);
    const std::string name(CatalogNames::kRarities.Name(rarityLevel));
    ForEach(m_rarityTextList,
            [&](Text& text)
            {
                text.SetText(name);
                text.color = color;
            });
    DrawBonus(ascensionBonus);
}

void CharacterCard::ShowClassPart(bool enable)
{
    ForEach(m_classColorImageList, [&](UiImage& image) { image.GetObject().SetActive(enable); });
}

// CharacterCardBuilder::AddParts sets the pointer; a card put together another way has to set
// m_assets before its first draw, or the check stops the program.
const GameAssets& CharacterCard::assets() const
{
    OSTREL_REQUIRE(m_assets, "a hero card is built with the asset registry");
    return *m_assets;
}

bool CharacterCard::IsOwned() const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile && profile->GetCharacterData(m_idCharacter);
}

void CharacterCard::DrawPicture(const std::string& characterID)
{
    const GameAssets::CharacterAssetsSO* hero = assets().GetCharacterAssets(characterID);
    OSTREL_REQUIRE(hero, "a hero card is given only heroes of the asset registry");
    // The default also serves two cases: Sprite keeps it, and None falls back to it after the
    // warning. The pointer refers to the registry's own string, so no name is copied.
    const std::string* sprite = &hero->characterSprite;
    switch (m_characterPreviewType)
    {
    case CharacterPreviewType::Portrait:
        sprite = &hero->characterPortraitSprite;
        break;
    case CharacterPreviewType::Preview:
        sprite = &hero->characterPreviewSprite;
        break;
    case CharacterPreviewType::Sprite:
        break;
    case CharacterPreviewType::None:
        Log::Warning("Character Preview Type set to None");
        break;
    }
    ForEach(m_charImageList, [&](UiImage& image) { image.sprite.texture = *sprite; });
}

void CharacterCard::DrawClass(const std::string& characterID)
{
    const ClassType classType =
        CatalogManager::Instance()->characterCatalog.find(characterID)->second.classType;
    // "All" only filters lists: a hero of that class has no class row to show.
    if (classType == ClassType::All)
        return;
    const GameAssets::Class& row = assets().GetClass(classType);
    ForEach(m_classImageList, [&](UiImage& image) { image.sprite.texture = row.classIconSprite; });
    ForEach(m_classColorImageList, [&](UiImage& image) { image.color = row.classColor; });
}

void CharacterCard::DrawRarityColor(Color color)
{
    ForEach(m_rarityColorImageList, [&](UiImage& image) { image.color = color; });
    ForEach(m_raritySpriteImageList, [&](UiImage& image) { image.color = color; });
}

// An owned hero with bonus 2 shows "+2"; with bonus 0 the text becomes "+0" and is hidden. The
// text's own object is switched, not its parent as for the level, since in the built template that
// parent is the whole card.
void CharacterCard::DrawBonus(int ascensionBonus)
{
    const bool shown = IsOwned() && ascensionBonus > 0;
    ForEach(m_rarityBonusTextList,
            [&](Text& text)
            {
                text.SetText("+" + std::to_string(ascensionBonus));
                text.GetObject().SetActive(shown);
            });
}

} // namespace ostrel
