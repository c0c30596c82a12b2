// What the fighters ask of the fight's controller: the fight state and timer, the entrance
// delays, target search, area resolution, movement effects, summons, the spell focus and the
// fight-wide timer events. The combat manager derives from it; this base resolves targets with
// the Closest rule only and answers every other request with nothing, so entities run headless.
#pragma once

#include "combat/AEntity.h"
#include "combat/EffectInfo.h"
#include "combat/EffectRecords.h"
#include "combat/FightContext.h"
#include "combat/SpellInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ostrel
{

class AHeroicEntity;
class ALivingEntity;

// One hit of a spell handed back to its caster (anchors already resolved).
struct SpellHitData
{
    Ref<AEntity> fromEntity;
    Ref<AEntity> hitEntity;
    SpellInfo::AreaOfEffect areaOfEffect;
    std::shared_ptr<EntityList> alreadyAffected;
    std::int32_t markCount = 0;
    Vec2 direction;
};

// Run-time data of a follow-up spell's area (shared with the entities it came from).
struct RecursionAreaData
{
    Vec3 recursiveDirection;
    Vec3 recursivePosition;
    bool overlapEffect = false;
    std::shared_ptr<EntityList> alreadyAffectedEntities;
    Ref<ASensibleEntity> except;
};

class ACombatManager : public Component
{
public:
    enum class CombatState : std::int32_t
    {
        Waiting = 0,
        Fighting = 1,
        End = 2,
    };

    using SpellHitCallback = std::function<void(const SpellHitData&)>;

    static constexpr float FIGHT_TIME = 90.0f;

    explicit ACombatManager(FightContext& fight) : m_fight(fight) {}

    FightContext& fight() const { return m_fight; }

    // The entities of the side that counts as `side` seen from `own` (Enemy: the other side).
    EntityList& SideList(CombatSide own, Side side);
    EntityList& SideList(CombatSide side)
    {
        return side == CombatSide::Player ? playerEntities : enemyEntities;
    }

    // The targets of a rule from `fromPosition` (every rule of TargetFinder): none when the rule
    // gives no list; the Vessel side searches the caster's vessels, and only for heroes. The
    // distance and health rules re-order the side list in place, as the search always does.
    virtual std::optional<EntityList> FindTarget(ASensibleEntity& from, Vec3 fromPosition,
                                                 TargetingInfo::Target rule, TargetingInfo::AffectedSide side,
                                                 std::int32_t count, ASensibleEntity* except,
                                                 const EntityList* alreadyAffected,
                                                 TargetingInfo::EntityType entityType);

    // Resolves an area at `hitPosition`; every entity it reaches comes back through `onHit`.
    // This base reaches nothing.
    virtual void CheckEntityAffectedByArea(Vec3 hitPosition, AEntity* target, ALivingEntity& caster,
                                           AEntity* origin, const SpellInfo::AreaOfEffect& area,
                                           Vec3 direction, std::int32_t markCount,
                                           const SpellHitCallback& onHit, const RecursionAreaData* recursion);

    // Dead heroes and monsters of the side `side` as seen from `own`.
    virtual std::int32_t GetDeadCount(CombatSide own, Side side);

    // Plays a dash, push, jump or teleport that ends at `end` after `duration` seconds.
    virtual void ReceiveMoveEffect(ALivingEntity& mover, ALivingEntity& caster, const Movement& movement,
                                   Vec3 end, float duration, const SpellInfo::AreaOfEffect& area,
                                   AEntity* affected);

    // Places a summon at `position` and lets it read its invocation; nothing in this base.
    virtual void EntityInvocation(const InvocationInfo& info, ALivingEntity& caster,
                                  ASensibleEntity* reference, Vec3 position, float duration);

    // Presentation of a spell visual: `parent` (may be none) is the entity whose anchor carries it.
    virtual void InstantiateSpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction,
                                        AEntity* parent, float scale, std::int32_t stencilRef,
                                        AEntity* origin);

    // Presentation of a particle template at a world position; nothing for an empty template.
    virtual void PlayWorldParticle(const std::string& particleTemplate, Vec3 position);

    // Start and end of an active spell's focus: scaled time stops, then comes back at normal speed.
    virtual bool SpellFeedback(AHeroicEntity& hero, float duration);
    virtual void StopSpellFeedback(AHeroicEntity& hero);

    // True when `position` lies on the battlefield (`border`, x and y).
    bool InsideBorder(Vec3 position) const;

    CombatState combatState = CombatState::Waiting;
    // Seconds left in the fight.
    float m_timerFight = FIGHT_TIME;
    float enteringFieldDelay = 0.0f;
    float startCombatDelay = 0.0f;
    float backLineJumpPhaseDuration = 0.0f;
    // The dust a back-line jumper raises where it lands; empty for none.
    std::string smokeImpactParticle;
    // The debug fight: the entities placed by hand fight at once and heroes cast by themselves;
    // the game's manager takes it at creation, and the application root reads it at start-up.
    bool debug = false;
    // The player's auto-play preference, read when the fight is set up.
    bool autoPlayCombat = false;
    // The battlefield's bounds in x and y.
    Vec2 borderMin{-10.0f, -5.0f};
    Vec2 borderMax{10.0f, 5.0f};

    EntityList playerEntities;
    EntityList enemyEntities;

    // Raised once the entrance is over, and once per whole second of the fight timer; handlers
    // subscribed by heroes' passives.
    Event<const PassiveCallback&> onBattleStart;
    Event<const PassiveCallback&> onTimerSecondChange;

private:
    FightContext& m_fight;
};

} // namespace ostrel
