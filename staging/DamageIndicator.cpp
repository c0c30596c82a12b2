/*
 * Shows one floating number and runs its short life. A Set method picks the colours and icon, then
 * Show writes the words, starts the pop and the fade, and arms the rise that OnFrame carries out.
 * The pop and fade are tweens, while the rise is stepped by hand so that its speed can fall with
 * the time left. The end of the fade destroys the object, and OnDestroyed then tells the
 * listeners. Double speed must be set before a Set method, because Show reads it for the pop's
 * length.
 */
#include "staging/DamageIndicator.h"

#include "combat/EffectRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"
#include "framework/ZembrinImage.h"
#include "staging/IndicatorStyle.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Scales the pop starts from. The number is set to this size at once and then moves to the scale
// asked for, so a final scale of 1 is reached by shrinking.
constexpr float kPopFrom = 2.0f;
constexpr float kCritPopFrom = 3.0f;
constexpr float kShortPop = 0.1f;
constexpr float kShieldPop = 0.2f;
constexpr float kCritPop = 0.3f;

const GameAssets::DamageIndicatorInfo& DamageStyle(const Damage& info,
                                                   const GameAssets::DamageIndicatorStruct& styles)
{
    switch (info.damageType)
    {
    case DamageType::Physical:
        return info.criticalHit ? styles.physicalCrit : styles.physicalDamage;
    case DamageType::Magical:
        return info.criticalHit ? styles.magicalCrit : styles.magicalDamage;
    // True damage leaves the switch for the shared return below, so a critical hit of this type
    // has no row of its own.
    case DamageType::True:
        break;
    }
    return styles.trueDamage;
}

} // namespace

std::string IndicatorNumber(std::int32_t value)
{
    // Negative amounts become 0 before the unsigned conversion, which would otherwise turn -5 into
    // a huge number.
    const auto magnitude = static_cast<std::uint64_t>(std::max<std::int64_t>(0, value));
    return MathHelper::ConvertToEngineeringNotation(magnitude, 3, 2,
                                                    ApplicationManager::currentCulture().decimalSeparator());
}

RectTransform& DamageIndicator::Node() const
{
    // The indicator must sit on a node with a RectTransform; the result is dereferenced without a
    // test.
    return *GetObject().GetComponent<RectTransform>();
}

const std::string& DamageIndicator::text() const
{
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    const Text* label = m_damageText.Get();
    return label ? label->text() : none;
}

void DamageIndicator::SetDamage(std::int32_t damage, const Damage& damageInfo, float scale,
                                const GameAssets::DamageIndicatorStruct& styles)
{
    SetupIndicator(DamageStyle(damageInfo, styles));
    // A critical hit drops the minus sign and pops from a larger scale for longer, 0.3 seconds
    // instead of 0.1.
    if (damageInfo.criticalHit)
        Show(IndicatorNumber(damage), scale, kCritPopFrom, kCritPop);
    else
        Show("-" + IndicatorNumber(damage), scale, kPopFrom, kShortPop);
}

void DamageIndicator::SetHealing(std::int32_t healing, float scale,
                                 const GameAssets::DamageIndicatorStruct& styles)
{
    SetupIndicator(styles.heal);
    Show("+" + IndicatorNumber(healing), scale, kPopFrom, kShortPop);
}

void DamageIndicator::SetShield(std::int32_t shield, float scale,
                                const GameAssets::DamageIndicatorStruct& styles)
{
    SetupIndicator(styles.shield);
    Show(IndicatorNumber(shield), scale, kPopFrom, kShieldPop);
}

void DamageIndicator::SetDamageShield(std::int32_t damage, float scale,
                                      const GameAssets::DamageIndicatorStruct& styles)
{
    SetupIndicator(styles.shield);
    Show("-" + IndicatorNumber(damage), scale, kPopFrom, kShortPop);
}

void DamageIndicator::SetDodged()
{
    // The stored colours are set along with the labels, so the colour getters agree with what is
    // shown although no style row was applied.
    m_topColor = m_bottomColor = Color::White();
    m_outlineColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    for (Text* label : {m_damageText.Get(), m_outlineText.Get()})
        if (label)
            label->fontSize = kDodgeFontSize;
    if (Text* label = m_damageText.Get())
        label->color = Color::White();
    if (Text* outline = m_outlineText.Get())
        outline->color = m_outlineColor;
    if (ZembrinImage* icon = m_icon.Get())
        icon->GetObject().SetActive(false);
    // The node's scale is read as an argument, before Show overwrites it with the pop's starting
    // scale.
    Show("DODGED", Node().localScale().x, kPopFrom, kShieldPop);
}

void DamageIndicator::SetupIndicator(const GameAssets::DamageIndicatorInfo& style)
{
    m_topColor = style.color;
    m_bottomColor = style.secondaryColor;
    m_outlineColor = style.outlineColor;
    ApplyIndicatorStyle({style.color, style.secondaryColor, style.outlineColor, style.icon},
                        {m_damageText.Get(), m_outlineText.Get(), m_icon.Get()});
}

void DamageIndicator::Show(std::string text, float scale, float popFrom, float popDuration)
{
    for (Text* label : {m_damageText.Get(), m_outlineText.Get()})
        if (label)
            label->SetText(text);
    m_scale = scale;
    m_popFrom = popFrom;
    // Only the pop is shortened here, for example from 0.3 to 0.15 seconds; the fade below keeps
    // its length.
    m_popDuration = m_doubleSpeed ? popDuration * 0.5f : popDuration;
    RectTransform& node = Node();
    node.SetLocalScale({popFrom, popFrom});
    TweenManager& tweens = GetEngine().tweens();
    // The tween's functions hold the node by reference, so it is linked to this object's handle.
    tweens
        .To([&node] { return node.localScale(); }, [&node](Vec2 value) { node.SetLocalScale(value); },
            Vec2(scale, scale), m_popDuration, &node)
        .SetEase(Ease::InQuad)
        .SetClock(Tween::Clock::Real)
        .LinkTo(GetObject().handleId());
    // The fade waits 0.56 seconds and lasts 0.24, ending at 0.8. The indicator's removal hangs on
    // its completion, so m_group has to be set for the number to remove itself.
    if (CanvasGroup* group = m_group.Get())
    {
        Object* self = &GetObject();
        UiTweens::Fade(*group, 0.0f, kFadeDuration)
            .SetDelay(kFadeDelay)
            .SetEase(Ease::OutQuad)
            .SetClock(Tween::Clock::Real)
            .OnComplete([self] { self->engine().Destroy(self); });
    }
    m_riseLeft = kLifetime;
    m_shown = true;
}

void DamageIndicator::OnFrame()
{
    if (!m_shown || m_riseLeft <= 0.0f)
        return;
    const float step = GetEngine().time().unscaledDeltaTime * (m_doubleSpeed ? 2.0f : 1.0f);
    m_riseLeft -= step;
    RectTransform& node = Node();
    // Speed follows the seconds left: a first step of 0.02 leaves 0.78 and moves 0.02 * 300 * 0.78
    // = 4.68 units. The whole rise comes to about 96 units at either speed, and the floor at 0
    // stops an overshooting last step from moving the number down.
    node.anchoredPosition.y += step * kRiseSpeed * std::max(m_riseLeft, 0.0f);
}

void DamageIndicator::OnDestroyed()
{
    // EntityCombatUI listens to this to take the number off its list.
    onDestroy.Invoke(*this);
}

} // namespace ostrel
