/*
 * Shows a crowd control or buff as a short-lived floating name. A Row overload picks the style
 * row, SetupIndicator puts its name, colours and icon on the widgets, and Animations plays the
 * timeline whose last step destroys the object. Style first, then animate: Animations does not
 * touch the text.
 */
#include "staging/SpecialEffectIndicator.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "staging/IndicatorStyle.h"

namespace ostrel
{

namespace
{

// Both lambdas hold node by reference, so the tween must not run once node is gone; hence the link
// to its handle.
Tween ScaleTo(RectTransform& node, float to, float duration)
{
    return node.GetEngine()
        .tweens()
        .To([&node] { return node.localScale(); }, [&node](Vec2 value) { node.SetLocalScale(value); },
            Vec2(to, to), duration, &node)
        .LinkTo(node.handleId());
}

} // namespace

const GameAssets::SpecialEffectIndicatorInfo&
SpecialEffectIndicator::Row(const GameAssets::SpecialEffectIndicatorStruct& rows, CrowdControl2::Type type)
{
    switch (type)
    {
    case CrowdControl2::Type::Root:
        return rows.root;
    case CrowdControl2::Type::Silence:
        return rows.silence;
    case CrowdControl2::Type::Disarm:
        return rows.disarm;
    case CrowdControl2::Type::Stasis:
        return rows.stasis;
    default:
        return rows.stun;
    }
}

const GameAssets::SpecialEffectIndicatorInfo&
SpecialEffectIndicator::Row(const GameAssets::SpecialEffectIndicatorStruct& rows, const Buff& buff)
{
    // Sign is tested along with the kind because a record carries both buffType and debuffType. A
    // Positive buff whose debuffType is MindControl therefore falls through to stealth.
    if (buff.sign == Sign::Positive && buff.buffType == BuffType::Immortality)
        return rows.immortality;
    if (buff.sign == Sign::Negative && buff.debuffType == DebuffType::MindControl)
        return rows.mindControl;
    if (buff.sign == Sign::Negative && buff.debuffType == DebuffType::Overcharged)
        return rows.overCharged;
    return rows.stealth;
}

const std::string& SpecialEffectIndicator::text() const
{
    // Static, so that a reference can be returned when there is no label.
    static const std::string none;
    const Text* label = m_nameText.Get();
    return label ? label->text() : none;
}

void SpecialEffectIndicator::SetCrowdControl(CrowdControl2::Type type,
                                             const GameAssets::SpecialEffectIndicatorStruct& rows)
{
    SetupIndicator(Row(rows, type));
}

void SpecialEffectIndicator::SetBuff(const Buff& buff, const GameAssets::SpecialEffectIndicatorStruct& rows)
{
    SetupIndicator(Row(rows, buff));
}

void SpecialEffectIndicator::SetupIndicator(const GameAssets::SpecialEffectIndicatorInfo& row)
{
    for (Text* label : {m_nameText.Get(), m_outlineText.Get()})
        if (label)
            label->SetText(row.name);
    ApplyIndicatorStyle({row.color, row.secondaryColor, row.outlineColor, row.icon},
                        {m_nameText.Get(), m_outlineText.Get(), m_icon.Get()}, false);
}

void SpecialEffectIndicator::Animations()
{
    auto* node = GetObject().GetComponent<RectTransform>();
    CanvasGroup* group = m_group.Get();
    if (!node || !group)
        return;
    // Drops a running sequence first, so a second call restarts from scale zero instead of having
    // two sequences drive one node.
    m_sequence.Kill();
    node->SetLocalScale({0.0f, 0.0f});
    Object* self = &GetObject();
    m_sequence = GetEngine().tweens().CreateSequence(node);
    // Scale-in runs 0 to 0.2, shrink 0.7 to 0.9, fade 0.6 to 1.1. The callback is appended after
    // the longest of them, so at 1.1, which is kLifetime; a shrink ending later than the fade
    // would delay it.
    m_sequence.Insert(0.0f, ScaleTo(*node, 1.0f, kScaleInDuration).SetEase(Ease::OutBack))
        .Insert(kShrinkAt, ScaleTo(*node, kShrinkTo, kShrinkDuration).SetEase(Ease::InSine))
        .Insert(kFadeAt, UiTweens::Fade(*group, 0.0f, kFadeDuration).SetEase(Ease::InSine))
        .AppendCallback([self] { self->engine().Destroy(self); });
    m_sequence.LinkTo(GetObject().handleId());
}

} // namespace ostrel
