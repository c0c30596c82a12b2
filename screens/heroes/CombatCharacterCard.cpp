/*
 * Keeps a hero's card in step with that hero during a fight. Init binds the card to the hero's
 * events, and the handlers turn them into bar fills, glow, flame, tint and the card's height; a
 * click goes the other way, through TryCastSpell to the hero. Two flags steer the glow: whether
 * the spell is ready and whether crowd control lets it be cast. Glow, flame, height, shake and
 * each health bar have a tween handle of their own, and a new effect kills the old tween in its
 * handle first, so no two write the same value.
 */
#include "screens/heroes/CombatCharacterCard.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// The launch flash lasts one second in all: 0.2 up to double intensity, 0.2 held, 0.6 down to
// nothing.
constexpr float kLaunchGlowPeak = 2.0f;
constexpr float kLaunchGlowRise = 0.2f;
constexpr float kLaunchGlowHold = 0.2f;
constexpr float kLaunchGlowFade = 0.6f;
constexpr float kLaunchDuration = 0.2f;
constexpr float kFlameDuration = 0.3f;
constexpr float kFlameOutDuration = 0.1f;
// Which bar gets the fast time depends on the event: the health bar on a loss, the feedback bar on
// a heal. The slower one trails and leaves the change visible for a moment.
constexpr float kHealthFast = 0.1f;
constexpr float kHealthSlow = 0.2f;

Color Grey(float value)
{
    return {value, value, value, 1.0f};
}

} // namespace

void CombatCharacterCard::OnCreated()
{
    // Sets both materials to a known zero, so the first tween has a defined start and the card
    // opens dark.
    ApplyIntensity(m_glowMaterial, m_glowImage, 0.0f);
    ApplyIntensity(m_flameMaterial, m_flameSpellReady, 0.0f);
    ShowSpellReadyBackground(false);
}

void CombatCharacterCard::OnStarted()
{
    // Routines run on active components only, which a card in creation is not yet.
    StartRoutine(RecordRestingHeight());
}

void CombatCharacterCard::OnDestroyed()
{
    Unsubscribe();
}

Routine CombatCharacterCard::RecordRestingHeight()
{
    // The fight panel's layout places the card during the first frame.
    co_await NextFrame();
    if (RectTransform* rect = m_rectTransform.Get())
    {
        // The resting height is the zero that MoveToHeight counts from, so it has to be read after
        // the layout has placed the card and before a move shifts it.
        m_initPos = rect->anchoredPosition;
        m_yAnchorPos = m_initPos.y;
    }
}

void CombatCharacterCard::Unsubscribe()
{
    AHeroicEntity* hero = m_heroicEntity.Get();
    if (hero)
    {
        // The tokens are matched by position: this list must keep the order in which Init adds the
        // handlers, or a token would be handed to the wrong event.
        std::size_t i = 0;
        hero->onSpellAvailabilityChanged.Remove(m_tokens[i++]);
        hero->onHpLost.Remove(m_tokens[i++]);
        hero->onHpHealed.Remove(m_tokens[i++]);
        hero->onEnergyChanged.Remove(m_tokens[i++]);
        hero->onCrowdControlUpdate.Remove(m_tokens[i++]);
        hero->onDeath.Remove(m_tokens[i++]);
        hero->onRevive.Remove(m_tokens[i++]);
        hero->onSpellLauch.Remove(m_tokens[i++]);
        hero->onSpellCast.Remove(m_tokens[i++]);
        hero->onSpellCancel.Remove(m_tokens[i++]);
    }
    // Cleared even when the hero is already gone, so no old token is used against the next one.
    m_tokens.fill(0);
    m_heroicEntity = nullptr;
}

void CombatCharacterCard::Init(const std::string& idCharacter)
{
    InitCharGraphics(idCharacter);
    // Init may run again for another hero; dropping the old handlers first keeps the former hero
    // from driving this card.
    Unsubscribe();
    CombatManager* manager = CombatManager::Instance();
    // A missing manager, an unknown id and a character that is not heroic all end as null. The
    // card then stays unbound, yet its bars are still reset below.
    AHeroicEntity* hero =
        dynamic_cast<AHeroicEntity*>(manager ? manager->GetCharacterFromId(idCharacter) : nullptr);
    m_heroicEntity = hero;
    if (hero)
    {
        // Tied to the card as well, so a handler never runs for a card already gone.
        std::size_t i = 0;
        m_tokens[i++] =
            hero->onSpellAvailabilityChanged.Add(*this, [this](bool ready) { SetSpellReady(ready); });
        m_tokens[i++] = hero->onHpLost.Add(*this, [this](std::int32_t damage, float ratio, const Damage& info)
                                           { OnHpLost(damage, ratio, info); });
        m_tokens[i++] = hero->onHpHealed.Add(*this, [this](std::int32_t value, float ratio, float shield)
                                             { OnHpHealed(value, ratio, shield); });
        m_tokens[i++] = hero->onEnergyChanged.Add(*this, [this](float ratio) { OnEnergyGained(ratio); });
        m_tokens[i++] = hero->onCrowdControlUpdate.Add(*this, [this](const CrowdControl2* highest)
                                                       { OnCrowdControlUpdate(highest); });
        m_tokens[i++] = hero->onDeath.Add(*this, [this](bool dead) { OnDeath(dead); });
        m_tokens[i++] = hero->onRevive.Add(*this, [this] { OnRevive(); });
        m_tokens[i++] = hero->onSpellLauch.Add(*this, [this] { OnSpellLaunch(); });
        m_tokens[i++] = hero->onSpellCast.Add(*this, [this] { OnSpellCast(); });
        m_tokens[i++] = hero->onSpellCancel.Add(*this, [this] { OnSpellCancel(); });
    }
    // The bars start full and the energy empty, without a tween and without asking the hero; later
    // events bring the real ratios.
    for (const Ref<UiImage>* bar : {&m_healthBar, &m_healthBarOverlay, &m_healthBarFeedback})
        if (UiImage* image = bar->Get())
            image->SetFillAmount(1.0f);
    OnEnergyGained(0.0f);
    SetCanCastSpell(true);
}

void CombatCharacterCard::TryCastSpell()
{
    // A click counts only with a living reference to the hero, a ready spell and no blocking crowd
    // control; otherwise it does nothing.
    AHeroicEntity* hero = m_heroicEntity.Get();
    if (!hero || !m_isSpellAvailable || !m_canCastSpell)
        return;
    hero->CastActiveSpell();
    RectTransform* rect = m_rectTransform.Get();
    if (!rect)
        return;
    // The earlier shake must end before the new one reads x, or quick clicks would leave two
    // shakes writing the same coordinate.
    m_shakeTween.Kill(true);
    // Sideways only, and on the real clock: the cast freezes game time for its focus, and the
    // height tweens own the card's y.
    Ref<RectTransform> target = rect;
    const ShakeSettings settings{kShakeVibrato, kShakeRandomness, false, false};
    m_shakeTween = GetEngine()
                       .tweens()
                       .Shake(
                           [target] {
                               // Y is reported as 0 and never written back, so the shake cannot
                               // disturb a rise or fall under way. Both lambdas use target without
                               // a check and depend on the link to the rect below.
                               return Vec2{target->anchoredPosition.x, 0.0f};
                           },
                           [target](Vec2 value) { target->anchoredPosition.x = value.x; },
                           {kShakeStrength, 0.0f}, kShakeDuration, m_shakeRandom, settings, &GetObject())
                       .LinkTo(rect->handleId())
                       .SetClock(Tween::Clock::Real);
}

void CombatCharacterCard::OnPointerClick(PointerEventData&)
{
    TryCastSpell();
}

void CombatCharacterCard::SetIsDead(bool dead)
{
    m_isDead = dead;
    if (UiImage* picture = m_characterImage.Get())
        picture->color = dead ? Grey(kDeadGrey) : Color::White();
}

void CombatCharacterCard::SetCanCastSpell(bool canCast)
{
    // An unchanged state must not restart the glow, as crowd control updates can repeat the same
    // answer.
    if (canCast == m_canCastSpell)
        return;
    m_canCastSpell = canCast;
    // With no spell ready there is no glow to change; the flag is kept, and SetSpellReady reads it
    // when the spell comes up.
    if (!m_isSpellAvailable)
        return;
    if (canCast)
        StartGlow();
    else
        StopGlow();
}

void CombatCharacterCard::SetSpellReady(bool ready)
{
    if (ready == m_isSpellAvailable)
        return;
    m_isSpellAvailable = ready;
    if (ready)
    {
        // A spell that becomes ready under silence raises the card without a glow. When the
        // silence ends, SetCanCastSpell lights it.
        if (m_canCastSpell)
            StartGlow();
        MoveToHeight(kReadyRise, kReadyRiseDuration, Ease::OutSine, Tween::Clock::Scaled);
    }
    else
    {
        StopGlow();
        MoveToHeight(0.0f, kReadyRiseDuration, Ease::OutSine, Tween::Clock::Scaled);
    }
}

void CombatCharacterCard::TweenHealthBars(float ratio, float healthDuration, Ease healthEase,
                                          float feedbackDuration, Ease feedbackEase)
{
    // A new hit or heal replaces the bars' running tweens, so they always end at the latest ratio.
    const std::array<std::pair<const Ref<UiImage>*, std::pair<float, Ease>>, 3> bars{{
        {&m_healthBar, {healthDuration, healthEase}},
        {&m_healthBarFeedback, {feedbackDuration, feedbackEase}},
        {&m_healthBarOverlay, {kHealthSlow, Ease::InQuint}},
    }};
    // The old tween is killed before the new one starts from the fill shown at that moment. A hit
    // to 0.6 followed by one to 0.4 therefore runs on from wherever the bar stands and ends at
    // 0.4.
    for (std::size_t i = 0; i < bars.size(); ++i)
    {
        m_healthTweens[i].Kill();
        if (UiImage* image = bars[i].first->Get())
            m_healthTweens[i] =
                UiTweens::FillAmount(*image, ratio, bars[i].second.first).SetEase(bars[i].second.second);
    }
}

void CombatCharacterCard::OnHpLost(std::int32_t, float hpRatio, const Damage&)
{
    // Coloured before the tween, so the trailing strip has the damage colour from its first frame.
    if (UiImage* feedback = m_healthBarFeedback.Get())
        feedback->color = m_damageFeedbackColor;
    TweenHealthBars(hpRatio, kHealthFast, Ease::InQuad, kHealthSlow, Ease::InQuint);
}

void CombatCharacterCard::OnHpHealed(std::int32_t, float hpRatio, float)
{
    if (UiImage* feedback = m_healthBarFeedback.Get())
        feedback->color = m_healingFeedbackColor;
    TweenHealthBars(hpRatio, kHealthSlow, Ease::InQuint, kHealthFast, Ease::InQuad);
}

void CombatCharacterCard::OnEnergyGained(float ratio)
{
    // A ratio of 1.3 fills the bar just to 1. Energy jumps to its value with no tween, so there is
    // none to kill here.
    const float fill = std::clamp(ratio, 0.0f, 1.0f);
    for (const Ref<UiImage>* bar : {&m_energyBar, &m_energyBarOverlay})
        if (UiImage* image = bar->Get())
            image->SetFillAmount(fill);
}

void CombatCharacterCard::OnCrowdControlUpdate(const CrowdControl2*)
{
    const AHeroicEntity* hero = m_heroicEntity.Get();
    if (!hero)
        return;
    using Type = CrowdControl2::Type;
    // The handler's argument is ignored: the hero is asked whether any of the three types is
    // active, so the card stays blocked until the last of them is gone.
    SetCanCastSpell(!hero->HaveAtLeastCrowdControlOfType({Type::Silence, Type::Stun, Type::Stasis}));
}

void CombatCharacterCard::OnDeath(bool)
{
    SetIsDead(true);
    // The kill must precede the zero, or a running tween would light the glow again on its next
    // step.
    m_glowTween.Kill();
    ApplyIntensity(m_glowMaterial, m_glowImage, 0.0f);
    if (UiImage* background = m_backgroundImage.Get())
        background->color = Grey(kDeadGrey);
    MoveToHeight(0.0f, kCastRiseDuration, Ease::Linear, Tween::Clock::Real);
    ShowSpellReadyBackground(false);
    TweenFlame(0.0f, kFlameOutDuration);
}

void CombatCharacterCard::OnRevive()
{
    SetIsDead(false);
    ApplyIntensity(m_glowMaterial, m_glowImage, 1.0f);
    if (UiImage* background = m_backgroundImage.Get())
        background->color = Color::White();
}

void CombatCharacterCard::OnSpellCast()
{
    // Runs on the real clock, like the flame, because the cast freezes game time and a scaled
    // tween would stand still.
    MoveToHeight(kCastRise, kCastRiseDuration, Ease::Linear, Tween::Clock::Real);
    ShowSpellReadyBackground(true);
    TweenFlame(kCastFlameIntensity, kFlameDuration);
}

void CombatCharacterCard::OnSpellLaunch()
{
    m_glowTween.Kill();
    // The whole flash is stored as one handle in m_glowTween, so a later StartGlow, StopGlow or
    // OnDeath stops all its steps at once.
    Sequence glow = GetEngine().tweens().CreateSequence(&GetObject());
    glow.Append(TweenIntensity(m_glowMaterial, m_glowImage, kLaunchGlowPeak, kLaunchGlowRise)
                    .SetEase(Ease::InQuad))
        .AppendInterval(kLaunchGlowHold)
        .Append(TweenIntensity(m_glowMaterial, m_glowImage, 0.0f, kLaunchGlowFade).SetEase(Ease::OutSine));
    glow.LinkTo(handleId());
    m_glowTween = glow;
    MoveToHeight(0.0f, kLaunchDuration, Ease::InQuad, Tween::Clock::Real);
    ShowSpellReadyBackground(false);
    TweenFlame(0.0f, kFlameDuration);
}

void CombatCharacterCard::OnSpellCancel()
{
    // Undoes what OnSpellCast showed: height, background and flame. The glow is left as it is, and
    // the flame goes out in 0.1 instead of the 0.3 of a launch.
    MoveToHeight(0.0f, kCastRiseDuration, Ease::Linear, Tween::Clock::Real);
    ShowSpellReadyBackground(false);
    TweenFlame(0.0f, kFlameOutDuration);
}

void CombatCharacterCard::StartGlow()
{
    m_glowTween.Kill();
    // Starts from the current intensity, so a glow cut off halfway rises from there without a
    // jump.
    m_glowTween = TweenIntensity(m_glowMaterial, m_glowImage, 1.0f, kGlowDuration);
}

void CombatCharacterCard::StopGlow()
{
    m_glowTween.Kill();
    if (!m_isDead)
        ApplyIntensity(m_glowMaterial, m_glowImage, 0.0f);
}

float CombatCharacterCard::glowIntensity() const
{
    // Reads 0 while the material has no intensity value.
    return m_glowMaterial.GetFloat(kIntensity).value_or(0.0f);
}

float CombatCharacterCard::flameIntensity() const
{
    return m_flameMaterial.GetFloat(kIntensity).value_or(0.0f);
}

void CombatCharacterCard::ApplyIntensity(Material& material, const Ref<UiImage>& image, float value)
{
    // Material and alpha are written together so they cannot drift apart. At the launch peak of 2
    // the material gets 2 and the alpha 1; during the fade the alpha stays at 1 until the
    // intensity drops below it.
    material.SetFloat(kIntensity, value);
    // Without shaders, an intensity above 1 shows as the full additive picture.
    if (UiImage* target = image.Get())
        target->color.a = std::clamp(value, 0.0f, 1.0f);
}

Tween CombatCharacterCard::TweenIntensity(Material& material, const Ref<UiImage>& image, float to,
                                          float duration)
{
    // A plain pointer will do because callers pass the card's own material members and the tween
    // is linked to the card. The image is held by Ref and may vanish earlier; ApplyIntensity
    // checks for that.
    Material* owned = &material;
    const Ref<UiImage> target = image;
    return GetEngine()
        .tweens()
        .To([owned] { return owned->GetFloat(kIntensity).value_or(0.0f); },
            [owned, target](float value) { ApplyIntensity(*owned, target, value); }, to, duration,
            &GetObject())
        .LinkTo(handleId());
}

void CombatCharacterCard::MoveToHeight(float rise, float duration, Ease ease, Tween::Clock clock)
{
    m_anchorTween.Kill();
    // The rise is measured from the resting height, not from the present one, so moves never add
    // up: a cast after the ready rise ends at kCastRise above rest, and 0 returns the card to it.
    if (RectTransform* rect = m_rectTransform.Get())
        m_anchorTween =
            UiTweens::AnchorPosY(*rect, m_yAnchorPos + rise, duration).SetEase(ease).SetClock(clock);
}

void CombatCharacterCard::TweenFlame(float to, float duration)
{
    m_flameTween.Kill();
    m_flameTween = TweenIntensity(m_flameMaterial, m_flameSpellReady, to, duration)
                       .SetEase(Ease::OutSine)
                       .SetClock(Tween::Clock::Real);
}

void CombatCharacterCard::ShowSpellReadyBackground(bool shown)
{
    // Switches the image component, not its node, so anything else on the node is left alone.
    if (UiImage* background = m_backgroundSpellReady.Get())
        background->SetEnabled(shown);
}

} // namespace ostrel
