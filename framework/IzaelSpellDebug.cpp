#include "framework/IzaelSpellDebug.h"

#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"
#include "engine/input/Input.h"

namespace ostrel
{

namespace
{

constexpr float kBowLifetime = 0.88f;
constexpr float kEyesLifetime = 0.2f;
// Local height of the arrow on the bow, and the height it flies up to before falling.
constexpr float kArrowBowHeight = 3.15f;
constexpr float kArrowPeakHeight = 15.0f;

} // namespace

void IzaelSpellDebug::OnFrame()
{
    if (!Input::Exists())
        return;
    const Input& input = Input::Current();
    if (input.GetKeyDown(KeyCode::P))
        PlaySpell();
    if (input.GetKeyDown(KeyCode::S))
        StopSpell();
}

void IzaelSpellDebug::PlaySpell()
{
    std::erase_if(m_tweens, [](const Tween& tween) { return !tween.IsActive(); });
    m_routine = StartRoutine(PlaySpellRoutine());
}

Routine IzaelSpellDebug::PlaySpellRoutine()
{
    GrowCharacterEffects();
    co_await WaitSeconds(m_arrowCastDelay);
    CastArrow();
    co_await WaitSeconds(m_arrowTravelDelay);
    LaunchArrow();
    co_await WaitSeconds(m_arrowTravelDuration);
}

void IzaelSpellDebug::GrowCharacterEffects()
{
    TweenManager& tweens = GetEngine().tweens();
    const auto grow = [&](const std::vector<Ref<ParticleSystem>>& effects, float lifetime)
    {
        for (const Ref<ParticleSystem>& ref : effects)
        {
            ParticleSystem* effect = ref.Get();
            if (!effect)
                continue;
            effect->Play();
            effect->startLifetime = {0.0f, 0.0f};
            m_tweens.push_back(tweens
                                   .To([effect] { return effect->startLifetime.max; },
                                       [effect](float value) {
                                           effect->startLifetime = {value, value};
                                       },
                                       lifetime, m_characterFxDuration, &effect->GetObject())
                                   .SetEase(Ease::OutSine)
                                   .LinkTo(effect->handleId()));
        }
    };
    grow(m_bowPs, kBowLifetime);
    grow(m_eyesPS, kEyesLifetime);
    if (MeshRenderer* tip = m_bowTip.Get(); tip && tip->sharedMaterial())
    {
        SetEffectSize(0.0f);
        m_tweens.push_back(tweens
                               .To([tip]
                                   { return tip->material().GetFloat(kEffectSizeProperty).value_or(0.0f); },
                                   [tip](float size) { tip->material().SetFloat(kEffectSizeProperty, size); },
                                   1.0f, m_characterFxDuration, &tip->GetObject())
                               .SetEase(Ease::OutSine)
                               .LinkTo(tip->handleId()));
    }
}

void IzaelSpellDebug::PlaceArrowAtBow()
{
    if (!m_arrowPs || !m_shockWavePs)
        return;
    Transform& arrow = m_arrowPs->GetTransform();
    arrow.SetPosition(m_shockWavePs->GetTransform().GetPosition());
    arrow.localPosition = {arrow.localPosition.x, kArrowBowHeight, 0.0f};
}

void IzaelSpellDebug::CastArrow()
{
    if (!m_arrowPs)
        return;
    PlaceArrowAtBow();
    m_arrowPs->GetObject().SetActive(true);
    m_arrowPs->Play();
}

void IzaelSpellDebug::LaunchArrow()
{
    StopCharacterEffects();
    if (m_shockWavePs)
        m_shockWavePs->Play();
    if (!m_arrowPs)
        return;
    Transform& arrow = m_arrowPs->GetTransform();
    const float third = m_arrowTravelDuration / 3.0f;
    const Ref<Object> target = m_target;
    const Vec3 rise{arrow.localPosition.x, kArrowPeakHeight, arrow.localPosition.z};
    m_tweens.push_back(TweenLocalPosition(arrow, rise, third)
                           .SetEase(Ease::Linear)
                           .OnComplete(
                               [&arrow, target]
                               {
                                   if (target)
                                   {
                                       const Vec3 at = arrow.GetPosition();
                                       arrow.SetPosition({target->transform().GetPosition().x, at.y, at.z});
                                   }
                               }));
    if (!target)
        return;
    const Vec3 landing = target->transform().GetPosition();
    Object& arrowObject = m_arrowPs->GetObject();
    m_tweens.push_back(TweenPosition(arrow, {landing.x, landing.y, arrow.GetPosition().z}, third)
                           .SetDelay(2.0f * third)
                           .SetEase(Ease::Linear)
                           .OnComplete([&arrowObject] { arrowObject.SetActive(false); }));
}

void IzaelSpellDebug::StopCharacterEffects()
{
    for (const auto* effects : {&m_bowPs, &m_eyesPS})
        for (const Ref<ParticleSystem>& effect : *effects)
            if (effect)
                effect->Stop();
    SetEffectSize(0.0f);
}

void IzaelSpellDebug::SetEffectSize(float size)
{
    if (m_bowTip && m_bowTip->sharedMaterial())
        m_bowTip->material().SetFloat(kEffectSizeProperty, size);
}

void IzaelSpellDebug::StopSpell()
{
    // The sequence would otherwise bring the arrow back out once its next wait ends.
    StopRoutine(m_routine);
    for (Tween& tween : m_tweens)
        tween.Kill();
    m_tweens.clear();
    StopCharacterEffects();
    PlaceArrowAtBow();
    if (m_arrowPs)
        m_arrowPs->GetObject().SetActive(false);
    if (m_shockWavePs)
        m_shockWavePs->Stop();
}

} // namespace ostrel
