// A hero's card in the fight panel: it follows the hero's fight entity with health and energy
// bars, rises and glows when the active spell is ready, shows the cast, greys on death, and a tap
// casts the spell when the hero may cast it.
#pragma once

#include "combat/AHeroicEntity.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "screens/heroes/CharacterCard.h"

#include <array>
#include <cstdint>
#include <string>

namespace ostrel
{

class CombatCharacterCard : public CharacterCard, public APointerClickHandler
{
public:
    // The glow's and the flame's material property; our flat art draws it as the image's alpha.
    static constexpr const char* kIntensity = "_Intensity";
    // Canvas units above the resting height, and seconds.
    static constexpr float kReadyRise = 100.0f;
    static constexpr float kReadyRiseDuration = 0.15f;
    static constexpr float kCastRise = 30.0f;
    static constexpr float kCastRiseDuration = 0.05f;
    static constexpr float kGlowDuration = 1.0f;
    static constexpr float kCastFlameIntensity = 0.8f;
    static constexpr float kDeadGrey = 0.5f;
    // The shake of a cast: seconds, canvas units, swings and degrees.
    static constexpr float kShakeDuration = 0.1f;
    static constexpr float kShakeStrength = 50.0f;
    static constexpr int kShakeVibrato = 35;
    static constexpr float kShakeRandomness = 90.0f;

    // Set by the card's template; a missing image is skipped.
    Ref<RectTransform> m_rectTransform;
    Ref<UiImage> m_characterImage;
    Ref<UiImage> m_backgroundImage;
    Ref<UiImage> m_glowImage;
    Ref<UiImage> m_flameSpellReady;
    Ref<UiImage> m_backgroundSpellReady;
    // Filled images.
    Ref<UiImage> m_healthBar;
    Ref<UiImage> m_healthBarOverlay;
    Ref<UiImage> m_healthBarFeedback;
    Color m_damageFeedbackColor = Color::FromRgb(0xE53935);
    Color m_healingFeedbackColor = Color::FromRgb(0x66BB6A);
    Ref<UiImage> m_energyBar;
    Ref<UiImage> m_energyBarOverlay;

    // Draws the hero with its current rarity and follows its fight entity (the combat manager's
    // player entity of that id; none, with the manager's error line, leaves the card still), with
    // full health bars and empty energy bars. Needs what InitCharGraphics needs.
    void Init(const std::string& idCharacter);
    // Casts the hero's active spell, then shakes the card, when the spell is available and the
    // hero may cast; nothing for a card whose hero is gone.
    void TryCastSpell();
    void OnPointerClick(PointerEventData& data) override;

    bool isDead() const { return m_isDead; }
    // Greys the hero's picture when dead, shows it white when alive.
    void SetIsDead(bool dead);
    bool isSpellAvailable() const { return m_isSpellAvailable; }
    bool canCastSpell() const { return m_canCastSpell; }
    // A change while the spell is available starts (true) or stops (false) the glow.
    void SetCanCastSpell(bool canCast);

    // The entity's events. Heights are tweened from the resting height, recorded one frame after
    // the card was created; the rise and fall run in game time, the cast looks in real time.
    void SetSpellReady(bool ready);
    void OnHpLost(std::int32_t damage, float hpRatio, const Damage& damageInfo);
    void OnHpHealed(std::int32_t healValue, float hpRatio, float shieldRatio);
    // The entity's energy is not clamped; the bars show at most full.
    void OnEnergyGained(float ratio);
    // Casting is allowed unless the hero is under Silence, Stun or Stasis.
    void OnCrowdControlUpdate(const CrowdControl2* highest);
    void OnDeath(bool dead);
    void OnRevive();
    void OnSpellLaunch();
    void OnSpellCast();
    void OnSpellCancel();
    void StartGlow();
    void StopGlow();

    AHeroicEntity* heroicEntity() const { return m_heroicEntity.Get(); }
    float glowIntensity() const;
    float flameIntensity() const;
    // The anchored height the card rests at, and its whole resting position.
    float restingHeight() const { return m_yAnchorPos; }
    Vec2 initialPosition() const { return m_initPos; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    Routine RecordRestingHeight();
    void Unsubscribe();
    // Shows `value` on `image` through its material and returns nothing to tween when no image.
    static void ApplyIntensity(Material& material, const Ref<UiImage>& image, float value);
    Tween TweenIntensity(Material& material, const Ref<UiImage>& image, float to, float duration);
    // Kills the running height tween and tweens the card to `rise` above its resting height.
    void MoveToHeight(float rise, float duration, Ease ease, Tween::Clock clock);
    void TweenFlame(float to, float duration);
    void ShowSpellReadyBackground(bool shown);
    void TweenHealthBars(float ratio, float healthDuration, Ease healthEase, float feedbackDuration,
                         Ease feedbackEase);

    Ref<AHeroicEntity> m_heroicEntity;
    // One token per followed event, in the order Init subscribes them.
    std::array<EventToken, 10> m_tokens{};
    Material m_glowMaterial{"UI/Additive", {{kIntensity, 0.0f}}};
    Material m_flameMaterial{"UI/Additive", {{kIntensity, 0.0f}}};
    Tween m_glowTween;
    Tween m_flameTween;
    Tween m_anchorTween;
    Tween m_shakeTween;
    std::array<Tween, 3> m_healthTweens;
    // The shakes' own stream: presentation never draws from a fight's.
    Random m_shakeRandom{0x5EED, 0xCA4D};
    Vec2 m_initPos;
    float m_yAnchorPos = 0.0f;
    bool m_isDead = false;
    bool m_isSpellAvailable = false;
    bool m_canCastSpell = false;
};

} // namespace ostrel
