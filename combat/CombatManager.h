// The scene's single fight controller: builds both sides from the formation grid, runs the
// entrance and the start, counts the fight timer down in scaled time, ends the fight as a win or
// a loss, resumes a lost fight after a revive, clears the battlefield, freezes time for a spell
// focus, and switches the side of mind-controlled entities. Main loop only.
//
// Fight entities are children of the manager's object, so clearing the fight destroys its children.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/AHeroicEntity.h"
#include "combat/CombatPorts.h"
#include "combat/FormationGrid.h"
#include "combat/HpData.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostrel
{

class CombatManager final : public ACombatManager, public AMindControl
{
public:
    struct EntityCombatInfo
    {
        Ref<ASensibleEntity> entity;
        Vec3 startingPosition;
    };

    // What the set-up and the end of a fight reach; none is owned, each must outlive the manager.
    // A missing port is its null twin.
    struct Ports
    {
        AFormationGrid* grid = nullptr;
        AFightSpawner* spawner = nullptr;
        AFightRoster* roster = nullptr;
        ACombatGameFlow* gameFlow = nullptr;
        AFightButton* fightButton = nullptr;
        ASpellVisuals* spellVisuals = nullptr;
    };

    // Seconds a revived fight gets when it was lost because the time ran out.
    static constexpr float REVIVE_TIME_AFTER_TIME_OUT = 30.0f;
    static constexpr std::int32_t FIRST_STENCIL_REF = 5;

    // Every change of the time left (seconds); the fight panel's timer text.
    static inline Event<float> onTimerUpdate;
    // A spell focus filming the hero's model starts (hero, duration in real seconds).
    static inline Event<AHeroicEntity&, float> onSpellFeedback;

    // With `debugFight`, this manager runs the debug fight (ACombatManager::debug): the entities
    // already in the two lists (or placed under it in the same build) fight as soon as it is
    // created and active, and the game starts without login.
    CombatManager(FightContext& fight, Ports ports, bool debugFight = false);

    // The registered instance, or nullptr. A second manager destroys its own object.
    static CombatManager* Instance() { return s_instance.Get(); }

    CombatState GetCombatState() const { return combatState; }
    // Nothing when unchanged; End stops the combat music (0.25 s fade), Waiting resets the timer
    // to FIGHT_TIME without raising the timer events.
    void SetCombatState(CombatState state);

    float timerFight() const { return m_timerFight; }
    // 0 or less stores 0 and loses the fight; a change of the whole second raises
    // onTimerSecondChange before the store; every change raises onTimerUpdate after it.
    void SetTimerFight(float seconds);

    // Builds both sides from the grid and starts the start sequence; only in Waiting (any state in
    // a debug fight). A hero the account does not own, or an id without a template, is skipped
    // with an error line.
    void SetUpCombaInfos();
    void CombatEnd(bool playerWin);
    void WinCombat();
    void LoseCombat();
    // The fight ends when the dead entity's own side, then the other side, holds nobody alive;
    // only while Fighting.
    void OnEntityDeath(ASensibleEntity& entity);
    // Resumes a lost fight; one lost by time-out gets REVIVE_TIME_AFTER_TIME_OUT seconds.
    void Revive();
    // Kills the tweens of the manager's tree, destroys every child last first, empties the lists.
    void ClearAllEntity();

    EntityList& GetEntities(bool isPlayer) { return isPlayer ? playerEntities : enemyEntities; }
    // The first player-side entity with that id; none, with an error line, when there is none.
    ASensibleEntity* GetCharacterFromId(std::string_view id);

    // World areas and instant directional areas hand a hit for every living entity of the
    // area's side that the shape contains, in side-list order.
    void CheckEntityAffectedByArea(Vec3 hitPosition, AEntity* target, ALivingEntity& caster, AEntity* origin,
                                   const SpellInfo::AreaOfEffect& area, Vec3 direction,
                                   std::int32_t markCount, const SpellHitCallback& onHit,
                                   const RecursionAreaData* recursion) override;
    // Heroes and monsters only; summons are not counted.
    std::int32_t GetDeadCount(CombatSide own, Side side) override;
    void PlayWorldParticle(const std::string& particleTemplate, Vec3 position) override;
    void InstantiateSpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction, AEntity* parent,
                                float scale, std::int32_t stencilRef, AEntity* origin) override;
    // Always true; a focus already running keeps its hero.
    bool SpellFeedback(AHeroicEntity& hero, float duration) override;
    void StopSpellFeedback(AHeroicEntity& hero) override;
    AHeroicEntity* focusedEntity() const { return m_focusedEntity.Get(); }
    // The focused hero's model a focus films at (100, 100, 0); none without the focus model.
    Object* focusedModel() const { return m_focusedModel.Get(); }
    // The veil's alpha: 0.6 during a focus without the focus model, else 0.
    float veilAlpha() const { return m_veilAlpha; }

    // Plays a dash, jump or teleport of `mover` to `end` over `duration` scaled seconds,
    // replacing one already running; with collision it hits each entity of the movement's side
    // once with the movement spell. At the end the mover looks for a target again and the
    // movement's follow-up spells are cast from it.
    void ReceiveMoveEffect(ALivingEntity& mover, ALivingEntity& caster, const Movement& movement, Vec3 end,
                           float duration, const SpellInfo::AreaOfEffect& area,
                           AEntity* currentTarget) override;

    // Places a summon template under the manager, hands it its set-up data and starts its entrance;
    // a damageable summon joins its caster's side. An unknown template places nothing (error line).
    void EntityInvocation(const InvocationInfo& info, ALivingEntity& caster, ASensibleEntity* reference,
                          Vec3 position, float duration) override;
    // Hands a damageable summon the fight's hit-point statistics with its current hit points.
    void SetupInvocationHP(ASensibleEntity& summon);

    // The entity that summoned `summon`, or none for an entity no invocation placed.
    ALivingEntity* GetSummoner(const AEntity& summon) const;

    // Side switch: the entity goes to the end of the other side's list and looks for a target;
    // the fight ends when the side it left, then the side it joined, holds nobody alive.
    void MindControlStart(ASensibleEntity& entity) override;
    void MindControlEnd(ASensibleEntity& entity) override;

    HpData hpData;
    std::int32_t m_stencilRef = FIRST_STENCIL_REF;
    std::vector<EntityCombatInfo> m_playerEntityCombatInfos;
    std::vector<EntityCombatInfo> m_enemyEntityCombatInfos;
    // Which way the last fight ended; nothing while none has ended.
    std::optional<bool> playerWon;

protected:
    void OnCreated() override;
    // A debug fight is set up on the first activation, right after the creation.
    void OnActivated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    struct RunningMove
    {
        Ref<ALivingEntity> mover;
        Tween sequence;
    };

    Routine StartCombatSequence();
    void StopMoveEffect(const ALivingEntity& mover);
    static void EndMoveEffect(ALivingEntity& mover, ALivingEntity& caster);
    void SetUpHeroes();
    void SetUpEnemies();
    void SetUpDebugSides();
    void PlaceEntity(ASensibleEntity& entity, std::vector<EntityCombatInfo>& infos, Vec3 spot);
    void SwitchSide(ASensibleEntity& entity, CombatSide to);
    // Ends the fight for the first side of `first`, then the other, that holds nobody alive.
    void CheckCombatEnd(CombatSide first);
    float NormalTimeScale() const;

    static inline Ref<CombatManager> s_instance;

    Ports m_ports;
    NullFormationGrid m_nullGrid;
    NullFightSpawner m_nullSpawner;
    NullFightRoster m_nullRoster;
    NullCombatGameFlow m_nullGameFlow;
    NullFightButton m_nullFightButton;
    NullSpellVisuals m_nullSpellVisuals;
    // The side switch the fight had before this manager took it over; given back on destruction.
    AMindControl* m_previousMindControl = nullptr;
    Ref<AHeroicEntity> m_focusedEntity;
    Ref<Object> m_focusObject;
    Ref<Object> m_focusedModel;
    float m_veilAlpha = 0.0f;
    EventToken m_deathToken = 0;
    EventToken m_fightButtonToken = 0;
    bool m_debugSetUpPending = false;
    RoutineHandle m_startRoutine;
    std::vector<RunningMove> m_moves;
    std::vector<std::pair<Ref<AEntity>, Ref<ALivingEntity>>> m_summoners;
    std::uint64_t m_moveSequenceCount = 0;
};

} // namespace ostrel
