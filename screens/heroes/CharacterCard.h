// One hero drawn on a card: picture, level, rarity frame and colours, ascension bonus, class icon
// and name, read from the asset registry, the catalog and the account mirror. The base of the
// bench, fight and collection cards; every element list may be empty and is then skipped.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ZembrinCanvasGroup.h"
#include "progression/rules/OstrelHelper.h"
#include "progression/rules/RarityType.h"

#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

// Which hero picture a card shows.
enum class CharacterPreviewType
{
    None = 0,
    Portrait = 1,
    Preview = 2,
    Sprite = 3,
};

class CharacterCard : public Component
{
public:
    // Authored.
    CharacterPreviewType m_characterPreviewType = CharacterPreviewType::Portrait;
    // The whole card, grey when the hero is not owned; optional.
    Ref<ZembrinCanvasGroup> m_canvasGroup;
    std::vector<Ref<UiImage>> m_charImageList;
    // "LV <level>"; each text's parent object is shown only for an owned hero.
    std::vector<Ref<Text>> m_levelTxtList;
    // Both take the rarity colour.
    std::vector<Ref<UiImage>> m_rarityColorImageList;
    std::vector<Ref<UiImage>> m_raritySpriteImageList;
    // Written by InitRarityGraphics only.
    std::vector<Ref<Text>> m_rarityTextList;
    // "+<bonus>", shown for an owned hero with a bonus above 0.
    std::vector<Ref<Text>> m_rarityBonusTextList;
    std::vector<Ref<UiImage>> m_classImageList;
    std::vector<Ref<UiImage>> m_classColorImageList;
    std::vector<Ref<Text>> m_nameTxtList;
    // The registry the pictures and colours come from; not owned, must outlive the card.
    const GameAssets* m_assets = nullptr;

    // The owned level, 0 when the hero is not owned.
    int level = 0;
    OstrelHelper::RarityInfo rarityInfo;

    // Draws hero `characterID` with its catalog rarity (`useBaseRarity`) or its rarity at the
    // owned ascension. The hero must be in the catalog and the registry: the screens pass only
    // ids from them, so a missing one stops the program. Needs the scene's catalog and mirror.
    void InitCharGraphics(const std::string& characterID, bool useBaseRarity = false);
    // Shows `rarityLevel` and `ascensionBonus` in place of the hero's own (the next rarity of an
    // ascension): colours, the rarity's name in its colour, and "+<bonus>" for an owned hero.
    void InitRarityGraphics(RarityType rarityLevel, int ascensionBonus);
    // Shows or hides the class-colour images.
    void ShowClassPart(bool enable);
    const std::string& GetCharacterID() const { return m_idCharacter; }

protected:
    const GameAssets& assets() const;
    // True when the account mirror holds the hero of this card.
    bool IsOwned() const;

    std::string m_idCharacter;

private:
    void DrawPicture(const std::string& characterID);
    void DrawClass(const std::string& characterID);
    void DrawRarityColor(Color color);
    void DrawBonus(int ascensionBonus);
};

} // namespace ostrel
