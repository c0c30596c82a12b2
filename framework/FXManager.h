// The screen fade between game phases, with one-shot actions run when a fade ends, and the money
// particle burst. First instance wins; a later one destroys its own object.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "framework/Singleton.h"

#include <vector>

namespace ostrel
{

class FXManager : public Singleton<FXManager>
{
public:
    // Authored: the full-screen image, its two colours (0 clear, 1 covered) and the money effect.
    Ref<UiImage> m_fadeImg;
    std::vector<Color> m_fadeColors{Color::Clear(), Color::Black()};
    Ref<ParticleSystem> m_moneyPS;
    // Seconds of real time a fade takes while there is no application root; with one, each fade
    // takes the configuration's fade transition duration.
    float fadeTransitionDuration = 0.5f;

    // Callers add to these before starting a fade; each runs once when the next fade of its
    // kind ends, and is then dropped (actions added while they run wait for the next fade).
    static inline Event<> onFadeInFinishedAction;
    static inline Event<> onFadeOutFinishedAction;

    // Shows the image and covers the screen (ease out-sine), then runs the fade-in actions.
    void FadeIn();
    // Uncovers the screen (ease in-sine), hides the image, then runs the fade-out actions.
    void FadeOut();
    // The money burst: two waves of 8 x 20 particles when rewarded, else one wave of 8 x 10.
    void PlayMoney(bool isRewarded);

    bool isFading() const { return m_fade.IsActive(); }

protected:
    // A precondition: two fade colours.
    void OnCreated() override;

private:
    float FadeDuration() const;

    Tween m_fade;
};

} // namespace ostrel
