// A hero of the collection: the hero card with the hero's token progress towards its next
// ascension, the ascension-ready icon, and a tap that opens the hero.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/heroes/CharacterCard.h"

#include <array>
#include <string>

namespace ostrel
{

class HeroCharacterCard : public CharacterCard, public APointerClickHandler
{
public:
    // The fill colours, by index.
    enum ProgressColor
    {
        Filling = 0,
        Full = 1,
        Maxed = 2,
    };

    // Raised with the hero id on a tap, after the haptic and the selection sound.
    Event<const std::string&> onClick;

    // Authored.
    Ref<CanvasGroup> m_progressionCanvasGroup;
    Ref<Text> m_progressionText;
    Ref<UiImage> m_progressionFillImg;
    Ref<Object> m_ascensionAvailableIcon;
    std::array<Color, 3> m_colors{Color::White(), Color::White(), Color::White()};

    // Draws hero `idCharacter` at its current rarity with the progress `progressionText` and
    // `fillAmount` (0 to 1, kept so by the caller) when `useProgression`; a `maxOut` hero shows
    // "MAX" on a full bar. The ascension-ready icon shows exactly at a fill of 1.
    void Init(const std::string& idCharacter, const std::string& progressionText, float fillAmount,
              bool useProgression, bool maxOut);

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace ostrel
