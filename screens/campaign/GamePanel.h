// The fight panel: a fight card per placed hero, the fight timer, the double-speed and auto-play
// toggles, the pause button, the "fight" banner at the start, the spell focus over a hero's cast,
// and, once the fight ends, a short celebration before the win panel or the lose panel.
#pragma once

#include "combat/AHeroicEntity.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "screens/campaign/AGamePanel.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/CombatCharacterCard.h"
#include "staging/AutoToggleButton.h"
#include "staging/GameManager.h"

#include <array>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;
class GameDatas;

class GamePanel : public AUIPanel, public AGamePanel
{
public:
    // Scaled seconds between the end of a fight and its result panel.
    static constexpr float kCelebrateDuration = 2.0f;
    // The banner's strip grows to this height (canvas units) over the first duration, then the
    // banner fades out over the second after the delay; scaled seconds.
    static constexpr float kBannerHeight = 200.0f;
    static constexpr float kBannerGrowDuration = 0.5f;
    static constexpr float kBannerFadeDelay = 0.5f;
    static constexpr float kBannerFadeDuration = 1.0f;
    // The spell focus lasts at least this many real seconds; it fades in over the first share of
    // its length and out over the last, holding between.
    static constexpr float kMinFocusDuration = 1.0f;
    static constexpr float kFocusFadeInShare = 0.1f;
    static constexpr float kFocusHoldShare = 0.7f;
    static constexpr float kFocusFadeOutShare = 0.2f;
    // Over the focus the class icon grows from nothing to this scale, the background text's width
    // to this many times its own; the class icon shows its class colour at this alpha.
    static constexpr float kFocusIconScale = 2.0f;
    static constexpr float kBackgroundTextGrowth = 2.0f;
    static constexpr float kFocusIconAlpha = 0.1f;

    // Where a spell focus places its pieces, in canvas units from the focus's centre.
    struct FocusLayout
    {
        // 1 for the player's side, -1 for the enemy's: mirrors the x scales.
        float mirror = 1.0f;
        // The focus graphics stand against the caster's side of the screen.
        float graphicsX = 0.0f;
        // The spell name slides across the whole screen, from off the caster's side to off the other.
        float nameFromX = 0.0f;
        float nameToX = 0.0f;
    };
    static FocusLayout LayoutFocus(CombatSide side, float graphicsWidth, float nameWidth, float screenWidth);

    // Authored.
    Ref<Object> m_cardsParent;
    Ref<Text> m_timerText;
    Ref<AutoToggleButton> m_x2Toggle;
    Ref<AutoToggleButton> m_autoToggle;
    Ref<PushButton> m_pauseButton;
    Ref<RectTransform> m_fightBannerStrip;
    Ref<CanvasGroup> m_fightBanner;
    Ref<CanvasGroup> m_spellFocus;
    // The focus's pieces: the graphics (the caster's picture and its class icon), the spell's
    // name in capitals, the same name faint behind, and the name's easing across the screen.
    Ref<RectTransform> m_focusGraphics;
    Ref<UiImage> m_renderFocus;
    Ref<UiImage> m_focusIcon;
    Ref<Text> m_spellName;
    Ref<Text> m_backgroundText;
    AnimationCurve m_spellNameCurve = AnimationCurve::Linear();
    // The cards' art and the saved toggles; not owned, must outlive the panel. Without assets no
    // card is built.
    const GameAssets* m_assets = nullptr;
    GameDatas* m_datas = nullptr;
    // The hub's top bars, hidden during a fight; the null twin when unset.
    Ref<ATopBars> m_topBars;

    // "mm:ss" of the whole seconds left (75.9 gives "01:15"); a negative time shows "00:00".
    static std::string TimerText(float seconds);
    // The real seconds a spell focus of `duration` lasts.
    static float FocusDuration(float duration)
    {
        return duration > kMinFocusDuration ? duration : kMinFocusDuration;
    }
    // Double speed only while the saved flag is on and the player is in a fight.
    static float DefaultTimeScale(bool x2Combat, GameManager::GameStatus state);
    // The spell-name term of a hero: "HERO/" + the id in capitals + "_ACTIVE".
    static std::string SpellNameTerm(const std::string& heroId);

    // Starts the panel for a fight whose sides are built (the combat manager's player list):
    // the game enters InGame, one card per hero placed on the ally spots, the toggles and the
    // timer drawn, the pause button on.
    void Init();
    // Team set-up's way in: opens this panel on the history, then Init.
    void OpenAndInit() override;
    // Applies the time scale of the current state and toggles.
    void SetDefaultTimeScale();
    // The pause popup closed by resuming or otherwise: the fight runs again.
    void Resume();
    void OnPauseClicked();

    const std::vector<Ref<CombatCharacterCard>>& cards() const { return m_cards; }
    bool celebrating() const { return m_celebrating; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void BuildCards();
    void OnTimerUpdate(float seconds);
    void OnBattleStart();
    void OnSpellFeedback(AHeroicEntity& hero, float duration);
    void OnLevelEnd(bool won);
    Routine Celebrate(bool won);
    void HideSpellFocus();
    void FadeSpellFocus(CanvasGroup& focus, float duration);
    void ShowCaster(const AHeroicEntity& hero, const FocusLayout& layout, float duration);
    void SlideSpellName(const FocusLayout& layout, float duration);

    std::vector<Ref<CombatCharacterCard>> m_cards;
    std::array<EventToken, 3> m_tokens{};
    EventToken m_battleStartToken = 0;
    EventToken m_x2Token = 0;
    Tween m_bannerGrow;
    Tween m_bannerFade;
    Tween m_focusFade;
    Tween m_focusIconGrowth;
    Tween m_spellNameSlide;
    Tween m_backgroundTextGrowth;
    bool m_celebrating = false;
};

} // namespace ostrel
