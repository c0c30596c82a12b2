/*
 * Puts a hero's token progress on the shared card drawing and reports taps by hero id.
 */
#include "screens/heroes/HeroCharacterCard.h"

#include "engine/platform/Platform.h"
#include "framework/UIServices.h"

namespace ostrel
{

void HeroCharacterCard::Init(const std::string& idCharacter, const std::string& progressionText,
                             float fillAmount, bool useProgression, bool maxOut)
{
    InitCharGraphics(idCharacter, false);
    if (CanvasGroup* group = m_progressionCanvasGroup.Get())
        group->SetAlpha(useProgression ? 1.0f : 0.0f);
    if (Text* text = m_progressionText.Get())
        text->SetText(maxOut ? "MAX" : progressionText);
    if (UiImage* fill = m_progressionFillImg.Get())
    {
        fill->SetFillAmount(maxOut ? 1.0f : fillAmount);
        // Maxed wins over the fill: at 0.4 a maxed-out hero gets the Maxed colour on a full bar,
        // another hero gets Filling, and Full from 1 on.
        const ProgressColor color = maxOut ? Maxed : (fillAmount < 1.0f ? Filling : Full);
        fill->color = m_colors[color];
    }
    // The comparison is exact, so the caller has to cap the fill: 1.2 would hide the icon.
    if (Object* icon = m_ascensionAvailableIcon.Get())
        icon->SetActive(fillAmount == 1.0f);
}

void HeroCharacterCard::OnPointerClick(PointerEventData&)
{
    Platform::haptics().Play(AHaptics::Pattern::LightImpact);
    UIServices::playSound.Invoke(UIServices::Sound::SelectionFeedback);
    onClick.Invoke(m_idCharacter);
}

} // namespace ostrel
