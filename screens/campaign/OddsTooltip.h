// The drop odds of a pack: its description and one line per rarity it can hold ("Rare 70%"),
// shown over the screen that opened it until the next tap anywhere. The vault and the shop use it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "progression/rules/CatalogItem.h"

#include <array>
#include <string>

namespace ostrel
{

class LocalizedText;
class Object;
class Text;

class OddsTooltip : public Component, public APointerClickHandler
{
public:
    static constexpr std::size_t kRarityCount = 6;

    // Authored: the description, and per rarity (Common to Mythic) its line's text and the line
    // itself; the lines share one parent whose layout stacks the shown ones. The tooltip's own
    // object covers the screen and takes the closing tap.
    Ref<LocalizedText> m_description;
    std::array<Ref<Text>, kRarityCount> m_rarityTexts;
    std::array<Ref<Object>, kRarityCount> m_raritySections;

    // Shows the term `description` and, for each rarity with odds above 0, its line with the
    // odds as "N%" (percent, as the catalog states them); the others are hidden. The tooltip's
    // visibility does not change.
    void Init(const std::string& description, const CatalogItem::Odds& odds);
    bool isOpen() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& data) override;

private:
    void RebuildLines();
};

} // namespace ostrel
