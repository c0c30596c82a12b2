#include "staging/SpecialEffectChestIcon.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "staging/IndicatorStyle.h"
#include "staging/SpecialEffectIndicator.h"

namespace ostrel
{

void SpecialEffectChestIcon::SetCrowdControl(CrowdControl2::Type type,
                                             const GameAssets::SpecialEffectIndicatorStruct& rows)
{
    SetupIndicator(SpecialEffectIndicator::Row(rows, type));
}

void SpecialEffectChestIcon::SetBuff(const Buff& buff, const GameAssets::SpecialEffectIndicatorStruct& rows)
{
    SetupIndicator(SpecialEffectIndicator::Row(rows, buff));
}

void SpecialEffectChestIcon::SetupIndicator(const GameAssets::SpecialEffectIndicatorInfo& row)
{
    ApplyIndicatorStyle({row.color, row.secondaryColor, row.outlineColor, row.icon},
                        {nullptr, nullptr, m_icon.Get()}, false);
    if (UiImage* glow = m_glow.Get())
    {
        const float alpha = glow->color.a;
        glow->color = row.secondaryColor;
        glow->color.a = alpha;
    }
}

void SpecialEffectChestIcon::OnActivated()
{
    UiImage* glow = m_glow.Get();
    if (!glow || m_sequence.IsActive())
        return;
    Transform& turned = glow->GetObject().transform();
    const float start = turned.localRotation;
    TweenManager& tweens = GetEngine().tweens();
    m_sequence = tweens.CreateSequence(glow);
    m_sequence
        .Insert(0.0f, tweens
                          .To([] { return 0.0f; },
                              [&turned, start](float turn) { turned.localRotation = start + turn; }, 180.0f,
                              kLoopDuration, &turned)
                          .SetEase(Ease::Linear))
        .Insert(0.0f, UiTweens::Fade(*glow, kLowAlpha, kLoopDuration * 0.5f).SetEase(Ease::InOutSine))
        .Insert(kLoopDuration * 0.5f,
                UiTweens::Fade(*glow, kHighAlpha, kLoopDuration * 0.5f).SetEase(Ease::InOutSine));
    m_sequence.SetLoops(Tween::kInfiniteLoops).LinkTo(glow->GetObject().handleId());
}

void SpecialEffectChestIcon::OnDeactivated()
{
    m_sequence.Kill();
}

} // namespace ostrel
