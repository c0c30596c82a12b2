// The display over a fighter: health bar with its trailing feedback and shield layer, notches
// every fixed amount of hit points, the energy bar of heroes, debug timer bars, the cast glow,
// floating numbers, effect names and looping effect icons. It only listens to the fighter's
// events and never changes the fight.
#pragma once

#include "combat/AEntity.h"
#include "combat/EffectRecords.h"
#include "combat/FightInterfaces.h"
#include "combat/HpData.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "progression/GameAssets.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ostrel
{

class ASensibleEntity;
class CanvasGroup;
class DamageIndicator;
class GameDatas;
class RectTransform;
class SpecialEffectChestIcon;
class StatModifierIndicator;
class Text;
class UiImage;

class EntityCombatUI final : public Component
{
public:
    // Seconds of the bar tweens (game time) and of the cast glow's turn (real time).
    static constexpr float kBarDuration = 0.1f;
    static constexpr float kTrailDuration = 0.2f;
    static constexpr float kCastTurnDuration = 2.0f;
    static constexpr float kNotchHeight = 30.0f;
    // Canvas units between stacked numbers.
    static constexpr float kStackGap = 100.0f;
    // A bar never draws more notches than this, whatever the hit points.
    static constexpr std::int32_t kMaxNotches = 200;

    // --- Scene values (set by the builder) ----------------------------------------------------------
    Ref<CanvasGroup> m_entityCombatUiGroup;
    Ref<RectTransform> m_indicatorContainer;
    // Bars: their x scale is the share shown; they grow from their left edge.
    Ref<UiImage> m_healthBar;
    Ref<UiImage> m_healthBarGradient;
    Ref<UiImage> m_healthBarFeedback;
    Ref<UiImage> m_shieldBar;
    Color m_damageFeedbackColor;
    Color m_healingFeedbackColor;
    // Holds the notches; its width follows the health bar.
    Ref<RectTransform> m_notchGroup;
    std::vector<Ref<RectTransform>> m_hpNotchList;
    // Alive, oldest first.
    std::vector<Ref<DamageIndicator>> m_damageIndicatorList;
    Color m_enemyHPBarColor;
    Color m_enemyHPBarGradiantColor;
    Ref<CanvasGroup> m_energyGroup;
    Ref<UiImage> m_energyBar;
    Ref<UiImage> m_attackCooldownBar;
    Ref<UiImage> m_attackCastTimeBar;
    Ref<UiImage> m_spellCastTimeBar;
    // Fades the three timer bars together.
    Ref<CanvasGroup> m_timerGroup;
    Ref<Text> m_spellCast;
    Ref<CanvasGroup> m_spellCastGlow;
    Ref<CanvasGroup> m_spellCastFx;
    Ref<RectTransform> m_ccContainer;
    Ref<RectTransform> m_ccIconContainer;
    Ref<RectTransform> m_statsModificationGroup;
    Ref<RectTransform> m_statsModifierContainer;
    // The follow: the display's box is kept over the fighter's feet plus this world offset, above
    // the tallest model's head.
    Ref<RectTransform> m_displayRoot;
    Ref<Object> m_anchor;
    Vec3 m_worldOffset{0.0f, 1.8f, 0.0f};
    // Styles and the double-speed flag; not owned, may be null (no styles, normal speed).
    const GameAssets* m_assets = nullptr;
    const GameDatas* m_datas = nullptr;

    // Received with the notches.
    HpData hpData;
    float entityHp = 0.0f;

    // Subscribes to `entity`'s events (once, however often the entity is set up), resets the
    // bars, shows the energy bar for a hero and the timer bars in a debug fight, and recolours
    // the enemy side's bar. Nothing unsubscribes: the display lives and dies with its entity.
    void Init(ASensibleEntity& entity, CombatSide side);
    // Creates the notches of `entityHp` hit points at the fight's notch value.
    void OnHpNotchSetup(const HpData& data, float hp);
    // Re-lays the notches for a bar standing for `totalHp` hit points.
    void UpdateHpNotch(float totalHp);

    void OnDeath(bool);
    void OnRevive();
    void OnHpLost(std::int32_t damage, float hpRatio, const Damage& info);
    void OnHpHealed(std::int32_t heal, float hpRatio, float shieldRatio);
    void OnShieldGained(std::int32_t value, float hpRatio, float shieldRatio);
    void OnShieldDamaged(std::int32_t value, float hpRatio, float shieldRatio);
    void OnDodge();
    void OnCrowdControlTaken(CrowdControl2::Type type);
    void OnCrowdControlClear(CrowdControl2::Type type);
    void OnBuffStart(const Buff& buff);
    void OnBuffEnd(const Buff& buff);
    void OnAttackCooldownUpdate(float ratio);
    void OnAttackCastTimeUpdate(float ratio);
    void OnEnergyGained(float ratio);
    void OnSpellCastTimeUpdate(float ratio);
    void OnSpellCast();
    void OnSpellLaunch();
    void OnSpellCancel();
    // The stat-modification display: an icon with its remaining time and a rising stat name. The
    // fight does not show it (nothing subscribes it); a modification with time left gets an
    // indicator, whose handle the record keeps.
    void OnStatsModificationReceive(StatsModification& modification);
    // The indicator a handle from OnStatsModificationReceive names, or nullptr once it is gone.
    StatModifierIndicator* StatModifier(VisualHandle handle) const;

    void AddDamageIndicator(DamageIndicator& indicator);
    void RemoveDamageIndicator(DamageIndicator& indicator);
    // Moves each older number above its newer neighbour when they overlap.
    void ReOrderDamageIndicatorList();

    // minimum + (maximum - minimum) x clamp(value x divideRef / averageHp, 0, 1): the size of a
    // floating number. Before the fight's statistics arrive a positive value gets the maximum.
    static float GetIndicatorSize(const HpData& data, std::int32_t value, float minimum, float maximum,
                                  float divideRef);

    SpecialEffectChestIcon* CrowdControlIcon(CrowdControl2::Type type) const;
    SpecialEffectChestIcon* BuffIcon(const Buff& buff) const;
    float barWidth() const;

protected:
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    void Subscribe(ASensibleEntity& entity);
    void ResetBars(const ASensibleEntity& entity, CombatSide side);
    DamageIndicator& NewIndicator();
    // Hit points plus shield over the maximum rescale the bar: notches for the larger total,
    // health shrunk to its share. Returns the ratios drawn.
    std::pair<float, float> Rescale(float hpRatio, float shieldRatio);
    void TweenBars(float health, float shield, float feedback, float notchWidth, float healthDuration,
                   float trailDuration, Ease healthEase, Ease trailEase);
    void KillBarTweens();
    void PlaceNotches(float totalHp);
    void SetCastGlow(bool on);
    const GameAssets::DamageIndicatorStruct& Styles() const;
    const GameAssets::SpecialEffectIndicatorStruct& EffectRows() const;
    bool DoubleSpeed() const;
    void LayIcons();

    Ref<ASensibleEntity> m_entity;
    std::map<CrowdControl2::Type, Ref<SpecialEffectChestIcon>> m_ccChestIconDictionary;
    // Keyed by the buff record's address (compared, never dereferenced).
    std::vector<std::pair<const void*, Ref<SpecialEffectChestIcon>>> m_buffChestIconDictionary;
    std::vector<std::pair<VisualHandle, Ref<StatModifierIndicator>>> m_statModifiers;
    VisualHandle m_lastStatModifier = 0;
    Tween m_castTurn;
};

} // namespace ostrel
