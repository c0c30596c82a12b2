// One reward line drawn as a card: the reward's picture on a background in its colour (the hero's
// or item's rarity, the currency's own), a marker on hero pieces, and the count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/rules/RewardInfo.h"

namespace ostrel
{

class GameAssets;

class RewardCard : public Component
{
public:
    // Authored.
    Ref<UiImage> m_icon;
    // Optional.
    Ref<UiImage> m_backgroundImage;
    // Optional; shown exactly for a hero reward (its tokens).
    Ref<Object> m_characterPiece;
    Ref<Text> m_countText;
    // Not owned; must outlive the card.
    const GameAssets* m_assets = nullptr;

    // Draws `reward`: a hero's portrait on its catalog rarity's colour, an item's sprite on its
    // catalog rarity's colour, a currency's sprite on the currency's colour, and "x" + the count
    // in engineering notation (a negative count shows as 0). An id without assets or catalog
    // record logs an error and leaves that part as it was.
    void Init(const RewardInfo& reward);

private:
    void DrawCharacter(const std::string& heroId);
    void DrawItem(const std::string& itemId);
    void DrawCurrency(const std::string& code);
    void SetBackground(Color color);
    void SetIcon(const std::string& sprite);
};

} // namespace ostrel
