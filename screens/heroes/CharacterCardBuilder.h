// Builds the hero card template: a rarity frame around the hero's portrait, the level badge, the
// ascension bonus, the class icon on its colour, the name and the rarity line. The bench, fight
// and collection cards are built on the same parts.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "screens/heroes/CharacterCard.h"

#include <string>

namespace ostrel
{

class GameAssets;

struct CharacterCardBuilder
{
    static constexpr Vec2 kCardSize{130.0f, 170.0f};

    // A card node named `name` under the UI node `parent`, centred at `position` (canvas units
    // from the parent's centre), with the card component `T` (CharacterCard or a card built on
    // it) and every part filled. `assets` must outlive the card.
    template <typename T = CharacterCard>
    static T& Build(Object& parent, const std::string& name, const GameAssets& assets, Vec2 position = {})
    {
        RectTransform& node = UiFactory::CreateNode(parent, name, kCardSize);
        node.anchoredPosition = position;
        T& card = *node.GetObject().template AddComponent<T>();
        AddParts(card, assets);
        return card;
    }

    // Adds the frame, picture, level, bonus, class, name and rarity parts under the card's own
    // object (a UI node of kCardSize), fills the card's lists with them and greys them together.
    static void AddParts(CharacterCard& card, const GameAssets& assets);
};

} // namespace ostrel
