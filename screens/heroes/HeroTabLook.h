// What the hero panel's level-up and ascension tabs draw alike: the hero's rarity diamond,
// faction and class pictures with their tooltips, the hero's terms, the numbers and price texts,
// and the effects played at the hero's model after a level-up or an ascension.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/FactionType.h"
#include "screens/heroes/Tooltip.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel
{

class Engine;
class GameAssets;
class HeroPreview;

struct HeroTabLook
{
    // The pictures of a tab's header; each may be empty.
    struct Pictures
    {
        Ref<UiImage> diamond;
        Ref<UiImage> faction;
        Ref<UiImage> factionBackground;
        Ref<UiImage> heroClass;
        Ref<UiImage> heroClassBackground;
    };
    struct Tooltips
    {
        Ref<Tooltip> faction;
        Ref<Tooltip> activeSpell;
        Ref<Tooltip> passiveSpell;
        Ref<Tooltip> heroClass;
    };

    // The diamond of the hero's rarity at its ascension, the faction icon on its colour, the
    // golden class icon on its colour, and the tooltips' words. A hero the registry or the
    // catalog lacks leaves what it cannot draw unchanged.
    static void Draw(const GameAssets& assets, const std::string& heroId, const Pictures& pictures,
                     const Tooltips& tooltips);

    // The tooltips' words for a hero of `faction` and `heroClass`: names upper-cased in the
    // player's culture, descriptions as the terms give them.
    static void FillTooltips(const std::string& heroId, FactionType faction, ClassType heroClass,
                             const Tooltips& tooltips);
    // A picture's sprite and colour, when the picture is there.
    static void SetSprite(const Ref<UiImage>& image, const std::string& sprite);
    static void SetColor(const Ref<UiImage>& image, Color color);

    // "HERO/" + the hero id upper-cased (ASCII) + suffix.
    static std::string HeroTerm(std::string_view heroId, std::string_view suffix);
    // A whole number in engineering notation with five significant digits and no decimals.
    static std::string Number(double value);
    // "balance/cost", or the balance in red and " / " when it is short of the cost.
    static std::string BalanceAgainstCost(std::int64_t balance, std::int64_t cost);

    // Shows or hides a tab's hero model with the tab; the formation grid is hidden under it.
    static void ShowPreview(const Ref<HeroPreview>& preview, bool shown);
    // Makes the effect template `effectTemplate` at the preview's model stand, replacing the
    // effect `previous` made before, and returns it. An empty or unknown template (an error
    // line) or a preview without a stand makes nothing.
    static Ref<Object> ShowEffect(Engine& engine, const std::string& effectTemplate,
                                  const Ref<HeroPreview>& preview, const Ref<Object>& previous);
};

} // namespace ostrel
