/*
 * Draws a fighter's bars, floating numbers, effect icons and cast glow from the events the fighter
 * raises. Init subscribes once per fighter and resets the bars; after that the handlers do the
 * work. Health and shield handlers share Rescale, TweenBars and the notch methods, which rest on
 * the hp and notch data stored by OnHpNotchSetup, so that event has to arrive before the notches
 * and number sizes mean anything. Numbers and icons are separate objects kept in lists through
 * references that can become empty. OnLateFrame keeps the display over the fighter, and
 * OnDestroyed stops the tweens.
 */
#include "staging/EntityCombatUI.h"

#include "combat/ACombatManager.h"
#include "combat/AHeroicEntity.h"
#include "combat/ALivingEntity.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "framework/ApplicationManager.h"
#include "progression/GameDatas.h"
#include "staging/DamageIndicator.h"
#include "staging/EntityCombatUIBuilder.h"
#include "staging/SpecialEffectChestIcon.h"
#include "staging/SpecialEffectIndicator.h"
#include "staging/StatModifierIndicator.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

constexpr float kDeathFade = 0.2f;
constexpr float kIconSpacing = 34.0f;

float Clamp01(float value)
{
    // std::clamp would hand NaN straight back, and it would end up in a node's scale.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

RectTransform* RectOf(UiImage* image)
{
    return image ? image->GetObject().GetComponent<RectTransform>() : nullptr;
}

void SetScale(UiImage* image, Vec2 scale)
{
    if (RectTransform* rect = RectOf(image))
        rect->SetLocalScale(scale);
}

void TweenScaleX(UiImage* image, float to, float duration, Ease ease)
{
    RectTransform* rect = RectOf(image);
    if (!rect)
        return;
    // The rect is passed as the tween's target, which is the key KillBarTweens uses to stop it.
    // Only x is driven; y is read afresh at each step, so a bar whose y scale is 0 stays
    // invisible.
    rect->GetEngine()
        .tweens()
        .To([rect] { return rect->localScale().x; },
            [rect](float x) {
                rect->SetLocalScale({x, rect->localScale().y});
            },
            to, duration, rect)
        .SetEase(ease)
        .LinkTo(rect->handleId());
}

void SetFill(UiImage* image, float ratio)
{
    if (image)
        image->SetFillAmount(ratio);
}

} // namespace

float EntityCombatUI::GetIndicatorSize(const HpData& data, std::int32_t value, float minimum, float maximum,
                                       float divideRef)
{
    // Written as a negation so that NaN is caught along with 0 and less. Without an average there
    // is no share to compute, so a positive value takes the largest size.
    if (!(data.averageHp > 0.0f))
        return value > 0 ? maximum : minimum;
    // With an average of 1000, a hit of 100 and a divideRef of 5 the share is 0.5, which between
    // 0.5 and 1.5 gives 1.0. From a hit of 200 on, the size stays at the maximum.
    const float share = Clamp01(static_cast<float>(value) * divideRef / data.averageHp);
    return minimum + (maximum - minimum) * share;
}

float EntityCombatUI::barWidth() const
{
    // The node's own width is read, not its scaled one, so the result is the full bar however much
    // health is left.
    const RectTransform* bar = RectOf(m_healthBar.Get());
    return bar ? bar->sizeDelta.x : 0.0f;
}

void EntityCombatUI::Init(ASensibleEntity& entity, CombatSide side)
{
    // A fighter set up again (a debug fight restarted) keeps its one set of handlers.
    if (m_entity.Get() != &entity)
        Subscribe(entity);
    m_entity = &entity;
    ResetBars(entity, side);
}

void EntityCombatUI::Subscribe(ASensibleEntity& entity)
{
    // Handlers are added in three layers: those below for any fighter, the attack timers only for
    // an ALivingEntity, and energy and spells only for an AHeroicEntity. Each is registered with
    // this component as its owner.
    entity.onDeath.Add(*this, [this](bool dead) { OnDeath(dead); });
    entity.onRevive.Add(*this, [this] { OnRevive(); });
    entity.onHpLost.Add(*this, [this](std::int32_t damage, float ratio, const Damage& info)
                        { OnHpLost(damage, ratio, info); });
    entity.onHpHealed.Add(*this, [this](std::int32_t heal, float hp, float shield)
                          { OnHpHealed(heal, hp, shield); });
    entity.onShieldGained.Add(*this, [this](std::int32_t value, float hp, float shield)
                              { OnShieldGained(value, hp, shield); });
    entity.onShieldDamaged.Add(*this, [this](std::int32_t value, float hp, float shield)
                               { OnShieldDamaged(value, hp, shield); });
    entity.onDodge.Add(*this, [this] { OnDodge(); });
    entity.onCrowdControlTaken.Add(*this, [this](CrowdControl2::Type type) { OnCrowdControlTaken(type); });
    entity.onCrowdControlClear.Add(*this, [this](CrowdControl2::Type type) { OnCrowdControlClear(type); });
    entity.onBuffStart.Add(*this, [this](const Buff& buff) { OnBuffStart(buff); });
    entity.onBuffEnd.Add(*this, [this](const Buff& buff) { OnBuffEnd(buff); });
    entity.OnHpNotchSetUp.Add(*this, [this](const HpData& data, float hp) { OnHpNotchSetup(data, hp); });
    if (auto* living = dynamic_cast<ALivingEntity*>(&entity))
    {
        living->onAttackCooldownUpdate.Add(*this, [this](float ratio) { OnAttackCooldownUpdate(ratio); });
        living->onAttackCastTimeUpdate.Add(*this, [this](float ratio) { OnAttackCastTimeUpdate(ratio); });
    }
    if (auto* hero = dynamic_cast<AHeroicEntity*>(&entity))
    {
        hero->onEnergyChanged.Add(*this, [this](float ratio) { OnEnergyGained(ratio); });
        hero->onSpellCastTimeUpdate.Add(*this, [this](float ratio) { OnSpellCastTimeUpdate(ratio); });
        hero->onSpellCast.Add(*this, [this] { OnSpellCast(); });
        hero->onSpellLauch.Add(*this, [this] { OnSpellLaunch(); });
        hero->onSpellCancel.Add(*this, [this] { OnSpellCancel(); });
    }
}

void EntityCombatUI::ResetBars(const ASensibleEntity& entity, CombatSide side)
{
    const bool hero = dynamic_cast<const AHeroicEntity*>(&entity) != nullptr;
    for (UiImage* bar : {m_healthBar.Get(), m_healthBarFeedback.Get()})
        SetScale(bar, {1.0f, 1.0f});
    // Both axes go to 0. Tweens drive only x, so the shield stays hidden until OnShieldGained sets
    // its y back to 1; OnEnergyGained does the same for the energy bar.
    SetScale(m_shieldBar.Get(), {0.0f, 0.0f});
    if (CanvasGroup* energy = m_energyGroup.Get())
        energy->SetAlpha(hero ? 1.0f : 0.0f);
    SetScale(m_energyBar.Get(), {0.0f, 0.0f});
    for (UiImage* timer : {m_attackCooldownBar.Get(), m_attackCastTimeBar.Get(), m_spellCastTimeBar.Get()})
        SetFill(timer, 0.0f);
    // The timer bars are filled in any fight but visible only when a combat manager exists with
    // its debug flag on.
    const ACombatManager* manager = CombatManager::Instance();
    if (CanvasGroup* timers = m_timerGroup.Get())
        timers->SetAlpha(manager && manager->debug ? 1.0f : 0.0f);
    // Only enemies are recoloured here; the other side keeps the colours already on its bars.
    if (side == CombatSide::Enemy)
    {
        if (UiImage* bar = m_healthBar.Get())
            bar->color = m_enemyHPBarColor;
        if (UiImage* gradient = m_healthBarGradient.Get())
            gradient->color = m_enemyHPBarGradiantColor;
    }
}

// --- Notches -------------------------------------------------------------------------------------------

void EntityCombatUI::OnHpNotchSetup(const HpData& data, float hp)
{
    // Kept for later events: averageHp sizes the numbers, hpNotchValue spaces the notches, and
    // entityHp is the total that Rescale and OnShieldDamaged return to.
    hpData = data;
    entityHp = hp;
    for (const Ref<RectTransform>& notch : m_hpNotchList)
        if (notch)
            GetEngine().Destroy(&notch->GetObject());
    m_hpNotchList.clear();
    UpdateHpNotch(hp);
}

void EntityCombatUI::UpdateHpNotch(float totalHp)
{
    RectTransform* group = m_notchGroup.Get();
    if (!group)
        return;
    // PlaceNotches dereferences each entry without a test, so references to destroyed notches are
    // dropped first.
    std::erase_if(m_hpNotchList, [](const Ref<RectTransform>& notch) { return !notch; });
    const float notchValue = static_cast<float>(hpData.hpNotchValue);
    // One notch for each full hpNotchValue: a total of 1050 with a value of 250 gives 4. The tests
    // for more than 0 avoid a division by zero and leave no notches.
    const float wanted = notchValue > 0.0f && totalHp > 0.0f ? std::floor(totalHp / notchValue) : 0.0f;
    // The clamp comes before the conversion, as casting a float beyond the integer's range is
    // undefined.
    const auto count = static_cast<std::size_t>(std::clamp(wanted, 0.0f, static_cast<float>(kMaxNotches)));
    // Existing notches are reused, and only the difference is built or destroyed. All of them are
    // then placed again, because a new total moves each one.
    while (m_hpNotchList.size() < count)
        m_hpNotchList.emplace_back(&EntityCombatUIBuilder::BuildNotch(*group));
    while (m_hpNotchList.size() > count)
    {
        GetEngine().Destroy(&m_hpNotchList.back()->GetObject());
        m_hpNotchList.pop_back();
    }
    PlaceNotches(totalHp);
}

void EntityCombatUI::PlaceNotches(float totalHp)
{
    const float width = barWidth();
    const float notchValue = static_cast<float>(hpData.hpNotchValue);
    for (std::size_t k = 0; k < m_hpNotchList.size(); ++k)
    {
        RectTransform& notch = *m_hpNotchList[k];
        // With a value of 250, a total of 1000 and a width of 200 the notches stand at 50, 100,
        // 150 and 200. A total of 0 never gets here as a divisor, since it yields an empty list.
        notch.anchoredPosition.x = static_cast<float>(k + 1) * notchValue / totalHp * width;
        notch.sizeDelta.y = kNotchHeight;
    }
}

// --- Bars -----------------------------------------------------------------------------------------------

void EntityCombatUI::KillBarTweens()
{
    TweenManager& tweens = GetEngine().tweens();
    // These are the same keys TweenBars starts its tweens with: the rects of the three bars and
    // the notch group.
    for (UiImage* bar : {m_healthBar.Get(), m_shieldBar.Get(), m_healthBarFeedback.Get()})
        if (RectTransform* rect = RectOf(bar))
            tweens.KillAll(rect);
    if (RectTransform* group = m_notchGroup.Get())
        tweens.KillAll(group);
}

void EntityCombatUI::TweenBars(float health, float shield, float feedback, float notchWidth,
                               float healthDuration, float trailDuration, Ease healthEase, Ease trailEase)
{
    // Health and shield share one duration and ease, while the feedback bar and the notch group
    // share the other. A longer second duration lets the feedback bar lag behind and show the part
    // just lost.
    TweenScaleX(m_healthBar.Get(), health, healthDuration, healthEase);
    TweenScaleX(m_shieldBar.Get(), shield, healthDuration, healthEase);
    TweenScaleX(m_healthBarFeedback.Get(), feedback, trailDuration, trailEase);
    // The group changes in width, not in scale, because scaling it would squeeze the spacing of
    // the notches inside.
    if (RectTransform* group = m_notchGroup.Get())
        GetEngine()
            .tweens()
            .To([group] { return group->sizeDelta.x; }, [group](float width) { group->sizeDelta.x = width; },
                notchWidth * barWidth(), trailDuration, group)
            .SetEase(trailEase)
            .LinkTo(group->handleId());
}

std::pair<float, float> EntityCombatUI::Rescale(float hpRatio, float shieldRatio)
{
    // Up to 1 the shield's end fits on the bar and nothing changes; the negated test also passes
    // NaN through unchanged.
    if (!(shieldRatio > 1.0f))
        return {hpRatio, shieldRatio};
    // Past 1 the whole bar stands for health plus shield. With hp 0.9, shield 1.25 and entityHp
    // 1000, the notches are laid out for 1250, health shrinks to 0.72 and the shield's end lies at
    // 1.
    UpdateHpNotch(entityHp * shieldRatio);
    return {hpRatio / shieldRatio, 1.0f};
}

void EntityCombatUI::OnHpLost(std::int32_t damage, float hpRatio, const Damage& info)
{
    // A hit of 0 moves no bar but can still show its number, as the indicator has its own flag
    // below.
    if (damage > 0)
    {
        if (UiImage* feedback = m_healthBarFeedback.Get())
            feedback->color = m_damageFeedbackColor;
        const float ratio = Clamp01(hpRatio);
        // The shield goes to 0 while health, feedback and notches head for the same ratio, the
        // last two over the trail's duration.
        TweenBars(ratio, 0.0f, ratio, ratio, kBarDuration, kTrailDuration, Ease::InQuad, Ease::InQuint);
    }
    if (!info.disableIndicator)
        NewIndicator().SetDamage(damage, info, GetIndicatorSize(hpData, damage, 0.5f, 1.5f, 5.0f), Styles());
}

void EntityCombatUI::OnHpHealed(std::int32_t heal, float hpRatio, float shieldRatio)
{
    // The ratios must be rescaled before they are clamped: clamping 1.25 to 1 first would lose the
    // surplus that shrinks the health bar.
    const auto [hp, shield] = Rescale(hpRatio, shieldRatio);
    if (UiImage* feedback = m_healthBarFeedback.Get())
        feedback->color = m_healingFeedbackColor;
    // Feedback runs to the shield's end over the same time as the other bars, so it does not lag
    // as it does after a hit.
    TweenBars(Clamp01(hp), Clamp01(shield), Clamp01(shield), Clamp01(hp), kBarDuration, kBarDuration,
              Ease::InQuad, Ease::InQuad);
    NewIndicator().SetHealing(heal, GetIndicatorSize(hpData, heal, 0.8f, 1.5f, 10.0f), Styles());
}

void EntityCombatUI::OnShieldGained(std::int32_t value, float hpRatio, float shieldRatio)
{
    const auto [hp, shield] = Rescale(hpRatio, shieldRatio);
    // The bars are set at once here, so tweens still running have to stop first or they would
    // write over the new values on their next step.
    KillBarTweens();
    SetScale(m_healthBar.Get(), {Clamp01(hp), 1.0f});
    SetScale(m_shieldBar.Get(), {Clamp01(shield), 1.0f});
    SetScale(m_healthBarFeedback.Get(), {Clamp01(shield), 1.0f});
    if (RectTransform* group = m_notchGroup.Get())
        group->sizeDelta.x = Clamp01(shield) * barWidth();
    NewIndicator().SetShield(value, GetIndicatorSize(hpData, value, 0.8f, 1.5f, 10.0f), Styles());
}

void EntityCombatUI::OnShieldDamaged(std::int32_t value, float hpRatio, float shieldRatio)
{
    float hp = hpRatio;
    float shield = shieldRatio;
    // Above 1 the bar still stands for more than the fighter's health and is rescaled. Otherwise,
    // with health below full, the notches return to the layout for entityHp alone.
    if (shieldRatio > 1.0f)
        std::tie(hp, shield) = Rescale(hpRatio, shieldRatio);
    else if (hpRatio < 1.0f)
        UpdateHpNotch(entityHp);
    if (UiImage* feedback = m_healthBarFeedback.Get())
        feedback->color = m_damageFeedbackColor;
    // The notch group follows the shield's end, not the health's, so the notches also cover the
    // shielded part.
    TweenBars(Clamp01(hp), Clamp01(shield), Clamp01(shield), Clamp01(shield), kBarDuration, kTrailDuration,
              Ease::InQuad, Ease::InQuint);
    NewIndicator().SetDamageShield(value, GetIndicatorSize(hpData, value, 0.5f, 1.5f, 5.0f), Styles());
}

void EntityCombatUI::OnDeath(bool)
{
    if (CanvasGroup* group = m_entityCombatUiGroup.Get())
        UiTweens::Fade(*group, 0.0f, kDeathFade).SetEase(Ease::OutSine);
}

void EntityCombatUI::OnRevive()
{
    if (CanvasGroup* group = m_entityCombatUiGroup.Get())
    {
        // A death fade still running would pull the alpha back to 0 after it is set to 1.
        GetEngine().tweens().KillAll(&group->GetObject());
        group->SetAlpha(1.0f);
    }
}

// --- Numbers --------------------------------------------------------------------------------------------

DamageIndicator& EntityCombatUI::NewIndicator()
{
    DamageIndicator& indicator = EntityCombatUIBuilder::BuildDamageIndicator(*m_indicatorContainer);
    // Set before the caller's Set method, because DamageIndicator::Show reads it when it starts
    // the pop. The container dereferenced above must be assigned before the first event.
    indicator.m_doubleSpeed = DoubleSpeed();
    AddDamageIndicator(indicator);
    return indicator;
}

void EntityCombatUI::OnDodge()
{
    NewIndicator().SetDodged();
}

void EntityCombatUI::AddDamageIndicator(DamageIndicator& indicator)
{
    m_damageIndicatorList.emplace_back(&indicator);
    // The number destroys itself when its fade ends; this handler then takes it off the list.
    indicator.onDestroy.Add(*this, [this](DamageIndicator& gone) { RemoveDamageIndicator(gone); });
    ReOrderDamageIndicatorList();
}

void EntityCombatUI::RemoveDamageIndicator(DamageIndicator& indicator)
{
    // Empty references are cleared in the same sweep.
    std::erase_if(m_damageIndicatorList, [&indicator](const Ref<DamageIndicator>& listed)
                  { return !listed || listed.Get() == &indicator; });
}

void EntityCombatUI::ReOrderDamageIndicatorList()
{
    std::erase_if(m_damageIndicatorList, [](const Ref<DamageIndicator>& listed) { return !listed; });
    // Runs from the newest number to the oldest, so each one is compared with a neighbour that
    // already has its final place: three at height 0 end at 0, one gap and two gaps. The condition
    // stops at index 1, so a list of one or none is left alone.
    for (std::size_t i = m_damageIndicatorList.size(); i-- > 1;)
    {
        const RectTransform& newer = *m_damageIndicatorList[i]->GetObject().GetComponent<RectTransform>();
        RectTransform& older = *m_damageIndicatorList[i - 1]->GetObject().GetComponent<RectTransform>();
        if (newer.anchoredPosition.y - older.anchoredPosition.y < kStackGap)
            older.anchoredPosition = {newer.anchoredPosition.x, newer.anchoredPosition.y + kStackGap};
    }
}

// --- Crowd controls and buffs ---------------------------------------------------------------------------

void EntityCombatUI::OnCrowdControlTaken(CrowdControl2::Type type)
{
    SpecialEffectIndicator& name = EntityCombatUIBuilder::BuildSpecialEffectIndicator(*m_ccContainer);
    SpecialEffectChestIcon& icon = EntityCombatUIBuilder::BuildChestIcon(*m_ccIconContainer);
    // Listed by type so that OnCrowdControlClear can find the icon; the name built beside it is
    // not listed.
    m_ccChestIconDictionary[type] = &icon;
    name.SetCrowdControl(type, EffectRows());
    name.Animations();
    icon.SetCrowdControl(type, EffectRows());
    LayIcons();
}

void EntityCombatUI::OnCrowdControlClear(CrowdControl2::Type type)
{
    const auto found = m_ccChestIconDictionary.find(type);
    if (found == m_ccChestIconDictionary.end())
        return;
    if (SpecialEffectChestIcon* icon = found->second.Get())
        GetEngine().Destroy(&icon->GetObject());
    // Erased before LayIcons, so the row closes up without counting the icon just given to
    // Destroy.
    m_ccChestIconDictionary.erase(found);
    LayIcons();
}

void EntityCombatUI::OnBuffStart(const Buff& buff)
{
    SpecialEffectIndicator& name = EntityCombatUIBuilder::BuildSpecialEffectIndicator(*m_ccContainer);
    SpecialEffectChestIcon& icon = EntityCombatUIBuilder::BuildChestIcon(*m_ccIconContainer);
    // The buff's address is its identity, so two buffs of the same kind get an icon each.
    // OnBuffEnd must receive the same object that started, not a copy.
    m_buffChestIconDictionary.emplace_back(&buff, &icon);
    name.SetBuff(buff, EffectRows());
    name.Animations();
    icon.SetBuff(buff, EffectRows());
    LayIcons();
}

void EntityCombatUI::OnBuffEnd(const Buff& buff)
{
    // Compares addresses only and never reads the stored pointer's target.
    const auto found = std::find_if(m_buffChestIconDictionary.begin(), m_buffChestIconDictionary.end(),
                                    [&buff](const auto& entry) { return entry.first == &buff; });
    if (found == m_buffChestIconDictionary.end())
        return;
    if (SpecialEffectChestIcon* icon = found->second.Get())
        GetEngine().Destroy(&icon->GetObject());
    m_buffChestIconDictionary.erase(found);
    LayIcons();
}

SpecialEffectChestIcon* EntityCombatUI::CrowdControlIcon(CrowdControl2::Type type) const
{
    const auto found = m_ccChestIconDictionary.find(type);
    return found == m_ccChestIconDictionary.end() ? nullptr : found->second.Get();
}

SpecialEffectChestIcon* EntityCombatUI::BuffIcon(const Buff& buff) const
{
    for (const auto& [key, icon] : m_buffChestIconDictionary)
        if (key == &buff)
            return icon.Get();
    return nullptr;
}

void EntityCombatUI::LayIcons()
{
    // Icons stand in a row from the bar's left end, in the order they were taken.
    std::vector<RectTransform*> icons;
    // Crowd controls take the first places and buffs follow: after two crowd controls the first
    // buff stands at 2 * 34 = 68. Empty references take no place, so they leave no gap.
    for (const auto& [type, icon] : m_ccChestIconDictionary)
        if (icon)
            icons.push_back(icon->GetObject().GetComponent<RectTransform>());
    for (const auto& [key, icon] : m_buffChestIconDictionary)
        if (icon)
            icons.push_back(icon->GetObject().GetComponent<RectTransform>());
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->anchoredPosition = {static_cast<float>(i) * kIconSpacing, 0.0f};
}

// --- Timers, energy and the cast glow -------------------------------------------------------------------

void EntityCombatUI::OnAttackCooldownUpdate(float ratio)
{
    SetFill(m_attackCooldownBar.Get(), ratio);
}

void EntityCombatUI::OnAttackCastTimeUpdate(float ratio)
{
    SetFill(m_attackCastTimeBar.Get(), ratio);
}

void EntityCombatUI::OnSpellCastTimeUpdate(float ratio)
{
    SetFill(m_spellCastTimeBar.Get(), ratio);
}

void EntityCombatUI::OnEnergyGained(float ratio)
{
    SetScale(m_energyBar.Get(), {Clamp01(ratio), 1.0f});
}

void EntityCombatUI::SetCastGlow(bool on)
{
    for (CanvasGroup* group : {m_spellCastGlow.Get(), m_spellCastFx.Get()})
        if (group)
            group->SetAlpha(on ? 1.0f : 0.0f);
    // The previous turn is stopped whether the glow goes on or off, so two turns never write the
    // same rotation.
    m_castTurn.Kill();
    CanvasGroup* fx = m_spellCastFx.Get();
    if (!on || !fx)
        return;
    Transform& turned = fx->GetObject().transform();
    // The tween runs on the angle turned since this start, from 0 to 360, so a full turn ends
    // where it began, and one started after an interruption goes on from the angle reached.
    const float start = turned.localRotation;
    // Real time: the spell focus freezes the fight while the cast shows.
    m_castTurn = GetEngine()
                     .tweens()
                     .To([&turned, start] { return turned.localRotation - start; },
                         [&turned, start](float turn) { turned.localRotation = start + turn; }, 360.0f,
                         kCastTurnDuration, &turned)
                     .SetEase(Ease::Linear)
                     .SetClock(Tween::Clock::Real)
                     .LinkTo(fx->GetObject().handleId());
}

void EntityCombatUI::OnSpellCast()
{
    SetCastGlow(true);
}

void EntityCombatUI::OnSpellLaunch()
{
    SetCastGlow(false);
}

void EntityCombatUI::OnSpellCancel()
{
    SetCastGlow(false);
}

// --- Stat modifications ---------------------------------------------------------------------------------

void EntityCombatUI::OnStatsModificationReceive(StatsModification& modification)
{
    RectTransform* container = m_statsModifierContainer.Get();
    RectTransform* group = m_statsModificationGroup.Get();
    // A modification with no time left is not shown, and its indicator handle is then left as it
    // was.
    if (modification.currentDuration <= 0.0f || !container || !group)
        return;
    StatModifierIndicator& indicator = EntityCombatUIBuilder::BuildStatModifier(*container);
    indicator.SetModifer(modification, m_assets);
    // The new number is written into the modification and listed with the indicator, so
    // StatModifier can later find one from the other.
    modification.indicator = ++m_lastStatModifier;
    m_statModifiers.emplace_back(modification.indicator, &indicator);

    Text& text = EntityCombatUIBuilder::BuildStatModifText(*group);
    RectTransform& node = *text.GetObject().GetComponent<RectTransform>();
    std::string name;
    if (m_assets)
    {
        // The stat is converted by its number, so its enum and GameAssets::StatRow must list the
        // stats in the same order.
        const GameAssets::StatsInfo& row =
            m_assets->GetStatsInfo(static_cast<GameAssets::StatRow>(static_cast<int>(modification.stat)));
        name = ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate(row.name));
        text.color = row.color;
    }
    // Without assets the name is empty and only the sign is shown.
    text.SetText((modification.sign == Sign::Negative ? "- " : "+ ") + name);
    // The row's alpha is saved before the text is made transparent, so the fade in ends at that
    // alpha and not at a fixed 1.
    const Color shown = text.color;
    text.color.a = 0.0f;
    node.anchoredPosition = {0.0f, -300.0f};
    UiTweens::Fade(text, shown.a, 0.5f).SetEase(Ease::OutSine);
    UiTweens::AnchorPosY(node, 50.0f, 0.75f).SetEase(Ease::OutBack);
    Object* self = &text.GetObject();
    // Starts at 1.25 seconds, well after the fade in has ended at 0.5, so the two do not compete
    // for the alpha. The text is destroyed when this one completes, at 1.75.
    UiTweens::Fade(text, 0.0f, 0.5f)
        .SetDelay(1.25f)
        .SetEase(Ease::InOutSine)
        .OnComplete([self] { self->engine().Destroy(self); });
}

StatModifierIndicator* EntityCombatUI::StatModifier(VisualHandle handle) const
{
    for (const auto& [listed, indicator] : m_statModifiers)
        if (listed == handle)
            return indicator.Get();
    return nullptr;
}

// --- Follow and destruction -----------------------------------------------------------------------------

void EntityCombatUI::OnLateFrame()
{
    RectTransform* root = m_displayRoot.Get();
    Object* anchor = m_anchor.Get();
    const Camera* camera = Camera::main();
    if (!root || !anchor || !camera)
        return;
    const Vec2 screen = camera->WorldToScreen(anchor->transform().GetPosition() + m_worldOffset);
    const Canvas* canvas = root->GetObject().GetComponentInParent<Canvas>();
    // The height used for the flip comes from the canvas when there is one, else from the camera's
    // viewport: with a height of 1000, a point 300 from the top is placed at 700 from the bottom.
    const float height = canvas ? canvas->referenceSize.y : camera->viewportSize.y;
    // Canvas units run up from the bottom edge; the camera's picture runs down from the top.
    root->anchoredPosition = {screen.x, height - screen.y};
}

void EntityCombatUI::OnDestroyed()
{
    // The bar and notch tweens hold raw pointers to their nodes, so they are stopped while this
    // component can still reach those nodes.
    KillBarTweens();
    TweenManager& tweens = GetEngine().tweens();
    if (Text* spellCast = m_spellCast.Get())
        tweens.KillAll(&spellCast->GetObject());
    m_castTurn.Kill();
    for (UiImage* timer : {m_attackCooldownBar.Get(), m_attackCastTimeBar.Get(), m_spellCastTimeBar.Get()})
        if (timer)
            tweens.KillAll(&timer->GetObject());
}

const GameAssets::DamageIndicatorStruct& EntityCombatUI::Styles() const
{
    // An empty static set, since a reference has to be returned even without assets; the numbers
    // then appear with default styles.
    static const GameAssets::DamageIndicatorStruct none;
    return m_assets ? m_assets->damageIndicator() : none;
}

const GameAssets::SpecialEffectIndicatorStruct& EntityCombatUI::EffectRows() const
{
    static const GameAssets::SpecialEffectIndicatorStruct none;
    return m_assets ? m_assets->specialEffects() : none;
}

bool EntityCombatUI::DoubleSpeed() const
{
    // Without saved data the numbers run at normal speed.
    return m_datas && m_datas->x2Combat();
}

} // namespace ostrel
