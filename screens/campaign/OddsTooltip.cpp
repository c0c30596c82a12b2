/*
 * Fills and shows the tooltip in separate steps: Init writes the texts and switches each rarity
 * line on or off, and Show makes the whole object active. Both end in RebuildLines, because
 * switching lines changes how the stack lies. A tap reaches OnPointerClick, which hides the object
 * but leaves its texts in place for the next Show.
 */
#include "screens/campaign/OddsTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ostrel
{

void OddsTooltip::Init(const std::string& description, const CatalogItem::Odds& odds)
{
    if (LocalizedText* text = m_description.Get())
        text->SetTerm(description);
    // The index alone ties a chance to its line, so this order must match m_raritySections and
    // m_rarityTexts.
    const std::array<std::int32_t, kRarityCount> chances = {odds.common, odds.uncommon,  odds.rare,
                                                            odds.epic,   odds.legendary, odds.mythic};
    for (std::size_t rarity = 0; rarity < kRarityCount; ++rarity)
    {
        Object* section = m_raritySections[rarity].Get();
        if (section == nullptr)
            continue;
        section->SetActive(chances[rarity] > 0);
        if (Text* text = m_rarityTexts[rarity].Get())
            text->SetText(std::to_string(chances[rarity]) + "%");
    }
    RebuildLines();
}

// One rebuild is enough since the lines share a parent; the loop returns at the first line whose
// parent has a RectTransform.
void OddsTooltip::RebuildLines()
{
    // The shown lines close up at once, so a tooltip opened in the same frame shows no gap.
    for (const Ref<Object>& section : m_raritySections)
        if (Object* line = section.Get(); line != nullptr && line->parent() != nullptr)
            if (auto* lines = line->parent()->GetComponent<RectTransform>())
                return LayoutRebuilder::ForceRebuildLayoutImmediate(*lines);
}

bool OddsTooltip::isOpen() const
{
    return GetObject().activeSelf();
}

void OddsTooltip::Show()
{
    GetObject().SetActive(true);
    RebuildLines();
}

void OddsTooltip::Hide()
{
    GetObject().SetActive(false);
}

void OddsTooltip::OnPointerClick(PointerEventData&)
{
    Hide();
}

} // namespace ostrel
