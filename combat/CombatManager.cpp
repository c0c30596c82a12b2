/*
 * Fights a battle on two shared lists, playerEntities and enemyEntities, which set-up, summoning,
 * area hits, mind control and the end checks read or change. The combat state steers the order: a
 * normal set-up needs Waiting and moves to Fighting, OnFrame counts time only in Fighting, and
 * Revive leads from End back to Fighting. Time-outs, deaths and side switches all arrive at
 * CombatEnd, which lets the first result stand. Calls into entities can change the lists while a
 * loop runs, so such loops walk over copies. Spawned entities, projectiles, lasting zones and
 * focus objects hang under the manager's object, which is how ClearAllEntity reaches them.
 */
#include "combat/CombatManager.h"

#include "combat/AHeroicEntity.h"
#include "combat/AreaOfEffectCheck.h"
#include "combat/MonsterEntity.h"
#include "combat/OverTimeAoe.h"
#include "combat/Projectile.h"
#include "combat/SummonEntities.h"
#include "combat/TargetFinder.h"
#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

// "Living" here means the ALivingEntity type, not being alive: dead entities stay in the copy, and
// Revive depends on that. Null entries drop out because dynamic_cast of a null pointer gives null.
// Callers loop over the copy, so a call that adds to or removes from a side list cannot invalidate
// their iteration.
EntityList LivingCopy(const EntityList& list)
{
    EntityList copy;
    for (const Ref<ASensibleEntity>& entity : list)
        if (dynamic_cast<ALivingEntity*>(entity.Get()))
            copy.push_back(entity);
    return copy;
}

// The death test runs on each entity's own turn, so one that dies from an earlier state change in
// the same loop is skipped when aliveOnly is set.
void SetStateOfLiving(const EntityList& list, ALivingEntity::EntityStateMachine state, bool aliveOnly)
{
    for (const Ref<ASensibleEntity>& entity : LivingCopy(list))
        if (auto* living = dynamic_cast<ALivingEntity*>(entity.Get()))
            if (!aliveOnly || !living->IsDead())
                living->SetCurrentStateMachine(state);
}

// Kills the tweens made on any object of the tree, its transform or one of its components.
void KillTweensOfTree(TweenManager& tweens, Object& object)
{
    // Tweens are looked up by the exact object they were made on, so the object, its transform and
    // each component need their own call before the recursion goes down to the children.
    tweens.KillAll(&object);
    tweens.KillAll(&object.transform());
    for (Component* component : object.GetComponents<Component>())
        tweens.KillAll(component);
    for (Object* child : object.children())
        KillTweensOfTree(tweens, *child);
}

} // namespace

CombatManager::CombatManager(FightContext& fightContext, Ports ports, bool debugFight)
    : ACombatManager(fightContext), m_ports(ports)
{
    debug = debugFight;
    // Every missing port is pointed at a null twin held in this same object, so the rest of the
    // class calls ports without null checks. The pointers refer to members, so they are valid only
    // as long as this manager stays where it is.
    if (!m_ports.grid)
        m_ports.grid = &m_nullGrid;
    if (!m_ports.spawner)
        m_ports.spawner = &m_nullSpawner;
    if (!m_ports.roster)
        m_ports.roster = &m_nullRoster;
    if (!m_ports.gameFlow)
        m_ports.gameFlow = &m_nullGameFlow;
    if (!m_ports.fightButton)
        m_ports.fightButton = &m_nullFightButton;
    if (!m_ports.spellVisuals)
        m_ports.spellVisuals = &m_nullSpellVisuals;
    // Starting in End means a press of the fight button does nothing until SetCombatState(Waiting)
    // has been called. A debug fight skips that state check.
    combatState = CombatState::End;
}

void CombatManager::OnCreated()
{
    // The duplicate returns before it touches the fight context, so the first manager keeps its
    // mind control role and its death subscription.
    if (s_instance)
    {
        GetEngine().Destroy(&GetObject());
        return;
    }
    s_instance = Ref<CombatManager>(this);
    m_timerFight = FIGHT_TIME;
    // Saved before the next line overwrites it; OnDestroyed needs the old value to hand the role
    // back.
    m_previousMindControl = fight().mindControl;
    fight().mindControl = this;
    m_deathToken = fight().onEntityDeath.Add(*this, [this](ASensibleEntity& dead) { OnEntityDeath(dead); });
    // A debug fight starts with its start sequence, a routine, which needs the manager active.
    if (debug)
        m_debugSetUpPending = true;
    else
        m_fightButtonToken = m_ports.fightButton->onFightBtnClick().Add(*this, [this] { SetUpCombaInfos(); });
}

void CombatManager::OnActivated()
{
    if (!m_debugSetUpPending)
        return;
    // Cleared before the set-up, so a later deactivation and activation does not start the debug
    // fight again.
    m_debugSetUpPending = false;
    SetUpCombaInfos();
}

void CombatManager::OnDestroyed()
{
    fight().onEntityDeath.Remove(m_deathToken);
    m_ports.fightButton->onFightBtnClick().Remove(m_fightButtonToken);
    // Restored only while this manager still holds the role; if something else has taken it over
    // since, that newer holder stays.
    if (fight().mindControl == this)
        fight().mindControl = m_previousMindControl;
}

// --- State and timer -------------------------------------------------------------------------------

void CombatManager::SetCombatState(CombatState state)
{
    if (state == combatState)
        return;
    combatState = state;
    if (state == CombatState::End)
        m_ports.gameFlow->StopCombatTheme(0.25f);
    else if (state == CombatState::Waiting)
        // Directly, not through the timer's setter: nothing may hear a second change here.
        m_timerFight = FIGHT_TIME;
}

void CombatManager::SetTimerFight(float seconds)
{
    // With a time scale of 0, as during a spell focus, the frame step is 0 and the call ends here,
    // so a frozen fight raises no timer events.
    if (seconds == m_timerFight)
        return;
    // Written as a negated comparison so that NaN also counts as time run out. The 0 is stored
    // before CombatEnd because Revive recognises a time-out by a timer that is not above 0. The
    // step to 0 raises no onTimerSecondChange, and onTimerUpdate follows only after the fight has
    // ended.
    if (!(seconds > 0.0f))
    {
        m_timerFight = 0.0f;
        CombatEnd(false);
    }
    else
    {
        // Rounding up makes the shown second change just below a whole number: 10.2 to 9.9 goes
        // from 11 to 10 and raises the event, while 9.9 to 9.2 stays at 10 and does not. Listeners
        // that read timerFight() during this event still get the old value.
        if (std::ceil(seconds) != std::ceil(m_timerFight))
            onTimerSecondChange.Invoke(PassiveCallback{});
        m_timerFight = seconds;
    }
    onTimerUpdate.Invoke(m_timerFight);
}

void CombatManager::OnFrame()
{
    if (combatState == CombatState::Fighting)
        SetTimerFight(m_timerFight - GetEngine().time().deltaTime);
    // Developer keys, where a keyboard exists: L loses the fight, W wins it.
    if (!Input::Exists())
        return;
    const Input& input = Input::Current();
    // Each side is copied for the loop, because a death can end a mind control and so move
    // entities between the lists.
    for (const auto& [key, side] :
         {std::pair{KeyCode::L, &playerEntities}, std::pair{KeyCode::W, &enemyEntities}})
        if (input.GetKeyDown(key))
            for (const Ref<ASensibleEntity>& entity : EntityList(*side))
                if (entity)
                    entity->SetCurrentEntityState(EntityState::Dead);
}

// --- Set-up ----------------------------------------------------------------------------------------

void CombatManager::SetUpCombaInfos()
{
    Log::Info("set up");
    if (combatState != CombatState::Waiting && !debug)
        return;
    // Listeners left from the previous fight are dropped before any entity is spawned, so
    // subscriptions made during the entities' own set-up survive until the start sequence raises
    // onBattleStart.
    onBattleStart.Clear();
    onTimerSecondChange.Clear();
    SetCombatState(CombatState::Fighting);
    // Reset before the sides are built, because placing each entity adds its hit points to
    // totalHp.
    hpData = HpData{};
    playerWon.reset();
    if (debug)
        SetUpDebugSides();
    else
    {
        playerEntities.clear();
        enemyEntities.clear();
        m_playerEntityCombatInfos.clear();
        // A negative count cast to size_t would become an enormous reservation, so it is raised to
        // 0 first.
        m_playerEntityCombatInfos.reserve(static_cast<std::size_t>(std::max(0, m_ports.grid->numAlly())));
        m_enemyEntityCombatInfos.clear();
        m_stencilRef = FIRST_STENCIL_REF;
        SetUpHeroes();
        SetUpEnemies();
        m_ports.grid->Hide();
    }
    // The statistics need both complete sides, so they are worked out only after all spawning. The
    // order matters: the average first, the notch value from that average, and then one event per
    // entity, so that everyone receives the same finished figures.
    EntityList everyone = playerEntities;
    everyone.insert(everyone.end(), enemyEntities.begin(), enemyEntities.end());
    hpData.SetAverageAndMedianHp(everyone);
    hpData.hpNotchValue = HpData::FindHpNotchValue(hpData.averageHp, 5.0f);
    for (const Ref<ASensibleEntity>& entity : everyone)
        if (entity)
            entity->OnHpNotchSetUp.Invoke(hpData, entity->CurrentHp());
    // A debug fight may be set up again; one start sequence runs at a time.
    StopRoutine(m_startRoutine);
    m_startRoutine = StartRoutine(StartCombatSequence());
}

// Call this after the entity's stats are final, since its current hit points go into the fight's
// total here. Stencil numbers run on across both sides: three heroes get 5, 6 and 7, the first
// enemy gets 8, and later summons continue from the same counter.
void CombatManager::PlaceEntity(ASensibleEntity& entity, std::vector<EntityCombatInfo>& infos, Vec3 spot)
{
    entity.SetStencilRef(m_stencilRef);
    hpData.totalHp += entity.CurrentHp();
    infos.push_back({Ref<ASensibleEntity>(&entity), spot});
    ++m_stencilRef;
}

void CombatManager::SetUpHeroes()
{
    const auto& spots = m_ports.grid->allySpots();
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        const auto occupant = m_ports.grid->Occupant(FormationSpot::SpotType::Ally, i);
        if (!occupant)
            continue;
        // The account is asked before anything is spawned, so a hero without a record leaves no
        // object to remove. Level and ascension come from this record, not from the grid's
        // occupant.
        const auto record = m_ports.roster->GetCharacterData(occupant->id);
        if (!record)
        {
            Log::Error("Combat: the account has no hero \"" + occupant->id + "\"; it stays out of the fight");
            continue;
        }
        ASensibleEntity* spawned =
            m_ports.spawner->Spawn(occupant->id, GetObject(), spots[i].position, *this);
        // A null result covers both a failed spawn and a template that is not a hero; in the
        // second case the object already exists and has to be destroyed.
        auto* hero = dynamic_cast<AHeroicEntity*>(spawned);
        if (!hero)
        {
            Log::Error("Combat: no hero template for \"" + occupant->id + "\"; it stays out of the fight");
            if (spawned)
                GetEngine().Destroy(&spawned->GetObject());
            continue;
        }
        playerEntities.emplace_back(hero);
        hero->Setup(occupant->id, record->level, CombatSide::Player);
        hero->SetupAscention(record->ascensionLevel);
        hero->SetupItemStats(m_ports.roster->GetCompiledItemForCharacter(occupant->id));
        hero->ApplyTileModifier(spots[i].bonusType);
        PlaceEntity(*hero, m_playerEntityCombatInfos, spots[i].position);
    }
}

void CombatManager::SetUpEnemies()
{
    const auto& spots = m_ports.grid->enemySpots();
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        const auto occupant = m_ports.grid->Occupant(FormationSpot::SpotType::Enemy, i);
        // The kind is checked first so that no spawn is attempted for an id the spawner does not
        // know. Unlike heroes, enemies take their level straight from the grid's occupant.
        if (!occupant || m_ports.spawner->KindOf(occupant->id) == AFightSpawner::Kind::None)
            continue;
        ASensibleEntity* enemy = m_ports.spawner->Spawn(occupant->id, GetObject(), spots[i].position, *this);
        if (!enemy)
            continue;
        enemyEntities.emplace_back(enemy);
        enemy->Setup(occupant->id, occupant->level, CombatSide::Enemy);
        PlaceEntity(*enemy, m_enemyEntityCombatInfos, spots[i].position);
    }
}

void CombatManager::SetUpDebugSides()
{
    // Numbering restarts with each debug set-up, because the same entities may be set up again;
    // their lists are kept, not cleared as in a normal fight. Player entities are numbered before
    // enemies.
    m_stencilRef = FIRST_STENCIL_REF;
    // Entities placed by hand under the manager join their side when nobody listed them.
    if (playerEntities.empty() && enemyEntities.empty())
        for (ASensibleEntity* entity : GetObject().GetComponentsInChildren<ASensibleEntity>())
            SideList(entity->entitySide()).emplace_back(entity);
    for (CombatSide side : {CombatSide::Player, CombatSide::Enemy})
        for (const Ref<ASensibleEntity>& entity : EntityList(SideList(side)))
            if (entity)
            {
                entity->SetupDebug(side);
                entity->SetStencilRef(m_stencilRef++);
                hpData.totalHp += entity->CurrentHp();
            }
}

Routine CombatManager::StartCombatSequence()
{
    Log::Info("start combat");
    if (debug)
        co_await NextFrame();
    // Gathered during the entrance so that the extra wait further down is spent only when at least
    // one entity on either side jumps to the back line.
    bool anyBackLineJump = false;
    for (const EntityList* side : {&playerEntities, &enemyEntities})
        for (const Ref<ASensibleEntity>& entity : LivingCopy(*side))
            if (auto* living = dynamic_cast<ALivingEntity*>(entity.Get()))
            {
                living->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Init);
                anyBackLineJump = anyBackLineJump || living->backLineJump;
            }
    co_await WaitSeconds(enteringFieldDelay + startCombatDelay);
    onBattleStart.Invoke(PassiveCallback{});
    fight().sounds->PlaySfx("CombatStartJingle");
    if (anyBackLineJump && backLineJumpPhaseDuration > 0.0f)
        co_await WaitSeconds(backLineJumpPhaseDuration);
    // The lists are copied afresh after the waits, so entities that joined, left or changed side
    // during the entrance are handled as they stand now.
    for (const EntityList* side : {&playerEntities, &enemyEntities})
        for (const Ref<ASensibleEntity>& entity : LivingCopy(*side))
            if (auto* living = dynamic_cast<ALivingEntity*>(entity.Get()))
                living->FirstTarget();
}

// --- End, revive, clear ----------------------------------------------------------------------------

void CombatManager::OnEntityDeath(ASensibleEntity& entity)
{
    // The cleanse of a death can end a mind control and move the dead entity back home before
    // this runs, so the side it fought for is checked too.
    CheckCombatEnd(entity.entitySide());
}

void CombatManager::CheckCombatEnd(CombatSide first)
{
    // A late death (a delayed hit, a tick on the losing side) must not end a finished fight again.
    for (const CombatSide side : {first, OtherSide(first)})
    {
        // Tested on each pass, not once up front: when the first side is empty, CombatEnd moves
        // the state to End and the second pass stops here. If both sides are wiped out together,
        // the side passed as `first` therefore loses.
        if (combatState != CombatState::Fighting)
            return;
        const EntityList& list = SideList(side);
        // An empty list counts as nobody alive. Summons that joined a side's list count like any
        // other entity, so a side whose heroes are all dead fights on while such a summon lives.
        const bool anyAlive = std::any_of(list.begin(), list.end(),
                                          [](const Ref<ASensibleEntity>& e) { return e && !e->IsDead(); });
        if (!anyAlive)
            CombatEnd(side == CombatSide::Enemy);
    }
}

void CombatManager::CombatEnd(bool playerWin)
{
    // A fight ends once: a late timer step or death does not change the result.
    if (combatState == CombatState::End)
        return;
    // The state and result are stored before the game flow is told, so a death or timer step
    // raised from that call finds the fight over, and a reader of playerWon gets the new result.
    SetCombatState(CombatState::End);
    playerWon = playerWin;
    if (playerWin)
        WinCombat();
    else
        LoseCombat();
    const EntityList& winners = playerWin ? playerEntities : enemyEntities;
    const EntityList& losers = playerWin ? enemyEntities : playerEntities;
    // Losers can still be alive after a time-out, which is why they are put in None and do not
    // simply keep fighting. Dead entities on both sides keep the state they have.
    SetStateOfLiving(winners, ALivingEntity::EntityStateMachine::Celebrate, true);
    SetStateOfLiving(losers, ALivingEntity::EntityStateMachine::None, true);
}

void CombatManager::WinCombat()
{
    m_ports.gameFlow->LevelWon(playerEntities, enemyEntities);
}

void CombatManager::LoseCombat()
{
    m_ports.gameFlow->LevelFailed(playerEntities, enemyEntities);
}

float CombatManager::NormalTimeScale() const
{
    return m_ports.gameFlow->x2Combat() ? 2.0f : 1.0f;
}

void CombatManager::Revive()
{
    SetCombatState(CombatState::Fighting);
    playerWon.reset();
    // A fight lost by deaths with 12 seconds left goes on with 12; only an expired timer is
    // refilled. The value is stored directly, so onTimerSecondChange stays silent and the update
    // event is raised by hand.
    if (!(m_timerFight > 0.0f))
    {
        m_timerFight = REVIVE_TIME_AFTER_TIME_OUT;
        onTimerUpdate.Invoke(m_timerFight);
    }
    GetEngine().time().timeScale = NormalTimeScale();
    m_ports.gameFlow->SetInGame();
    // Takes the whole player side, including the dead and, after a time-out, those still standing.
    // Each is revived before being sent to look for a target. Enemies follow below, but only the
    // ones still alive, so kills made before the loss are kept.
    for (const Ref<ASensibleEntity>& entity : LivingCopy(playerEntities))
        if (auto* living = dynamic_cast<ALivingEntity*>(entity.Get()))
        {
            living->Revive();
            living->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
        }
    SetStateOfLiving(enemyEntities, ALivingEntity::EntityStateMachine::Targeting, true);
}

void CombatManager::ClearAllEntity()
{
    // Tweens go first, while the objects they act on still exist; one left running would go on
    // working on a destroyed object.
    KillTweensOfTree(GetEngine().tweens(), GetObject());
    // Copied because destroying a child can change the parent's own child list during the loop.
    const std::vector<Object*> children = GetObject().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        GetEngine().Destroy(*child);
    playerEntities.clear();
    enemyEntities.clear();
    m_playerEntityCombatInfos.clear();
    m_enemyEntityCombatInfos.clear();
    m_focusObject = nullptr;
    m_summoners.clear();
    m_moves.clear();
}

// Searches the current player list only. A hero under mind control is in the enemy list for that
// time and is not found, while a controlled enemy or a summon on the player side can match.
ASensibleEntity* CombatManager::GetCharacterFromId(std::string_view id)
{
    for (const Ref<ASensibleEntity>& entity : playerEntities)
        if (entity && entity->id == id)
            return entity.Get();
    Log::Error("There is no character with the ID : " + std::string(id));
    return nullptr;
}

// Counts by present list, so an entity under mind control belongs to the side it is fighting for.
// With three dead on the list, one of them a summon that is neither heroic nor a MonsterEntity,
// the result is 2.
std::int32_t CombatManager::GetDeadCount(CombatSide own, Side side)
{
    const EntityList& list = SideList(own, side);
    return static_cast<std::int32_t>(
        std::count_if(list.begin(), list.end(),
                      [](const Ref<ASensibleEntity>& entity)
                      {
                          return entity && entity->IsDead() &&
                                 (entity->IsHeroic() || dynamic_cast<const MonsterEntity*>(entity.Get()));
                      }));
}

void CombatManager::InstantiateSpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction,
                                           AEntity* parent, float scale, std::int32_t stencilRef,
                                           AEntity* origin)
{
    // The port expects the origin before scale and stencil number, whereas this method receives it
    // last; keep the order in mind when changing either signature.
    m_ports.spellVisuals->PlaySpellVisual(info, position, direction, parent, origin, scale, stencilRef);
}

void CombatManager::PlayWorldParticle(const std::string& particleTemplate, Vec3 position)
{
    if (!particleTemplate.empty())
        m_ports.spellVisuals->PlayParticleAt(particleTemplate, position);
}

// --- Targets and areas -----------------------------------------------------------------------------

void CombatManager::CheckEntityAffectedByArea(Vec3 hitPosition, AEntity* target, ALivingEntity& caster,
                                              AEntity* origin, const SpellInfo::AreaOfEffect& area,
                                              Vec3 direction, std::int32_t markCount,
                                              const SpellHitCallback& onHit,
                                              const RecursionAreaData* recursion)
{
    // A copy, because onHit can kill, summon or switch sides and so change the real lists. For any
    // other affected side it stays empty, and an instant area then hits nobody.
    EntityList side;
    if (area.affectedSide == Side::Enemy || area.affectedSide == Side::Ally)
        side = SideList(caster.entitySide(), area.affectedSide);
    const AreaOfEffectInfo* info = area.aoeInfo;
    AEntity* from = origin ? origin : &caster;
    const auto fromPosition = info ? info->fromPosition : AreaOfEffectInfo::Position::Chest;
    // Directional areas with Projectile or OverTime progression pass onHit on to a component of a
    // new object and return. Everything else, including an area without info, falls through and is
    // resolved within this call.
    if (info && info->zone == AreaOfEffectInfo::Zone::DirectionalArea)
    {
        if (info->directionalArea.progression == AreaOfEffectInfo::Progression::Projectile)
        {
            Projectile::Launch launch;
            const Vec3 start =
                recursion ? recursion->recursivePosition : ALivingEntity::AnchorPosition(*from, fromPosition);
            launch.direction =
                AreaOfEffectCheck::NormalizedOrZero(recursion ? recursion->recursiveDirection : direction);
            launch.area = area;
            launch.target = Ref<AEntity>(target);
            // From a start of (2, 1, 0) with unit direction (1, 0, 0) and a first parameter of 6,
            // the flight aims at (8, 1, 0). A recursive projectile takes its start and direction
            // from the recursion data instead of the anchor and the direction argument.
            launch.targetPos = start + launch.direction * area.areaParameters[0];
            launch.source = Ref<ALivingEntity>(&caster);
            launch.from = Ref<AEntity>(from);
            launch.targetSide = side;
            launch.markCount = markCount;
            // The caster's attack speed scales the flight: a third parameter of 4 with attack
            // speed 1.2 gives 4 * 1.2 * 1.5 = 7.2.
            launch.speed = area.areaParameters[2] * caster.AttackSpeed() * 1.5f;
            launch.visuals = m_ports.spellVisuals;
            Object* flight = GetEngine().CreateObject("projectile", &GetObject());
            flight->transform().SetPosition(start);
            m_ports.spellVisuals->GenerateAoeMesh(launch.targetPos, start, launch.direction, area, flight);
            if (!area.projectile.projectileVisual.empty())
                m_ports.spellVisuals->PlayDeliveryVisual(area.projectile.projectileVisual, *flight, from,
                                                         caster.Facing());
            // Init comes last because it moves `launch` away, and the mesh call above still reads
            // its target position and direction.
            flight->AddComponent<Projectile>()->Init(std::move(launch), recursion, onHit);
            return;
        }
        if (info->directionalArea.progression == AreaOfEffectInfo::Progression::OverTime)
        {
            const Vec3 originPosition = ALivingEntity::AnchorPosition(*from, fromPosition);
            // The zone points from the origin's anchor to the hit position, and the direction
            // argument is not used: an origin of (2, 3, 0) and a hit at (5, 3, 0) give (1, 0, 0).
            const Vec3 unit = AreaOfEffectCheck::NormalizedOrZero(hitPosition - originPosition);
            Object* zone = GetEngine().CreateObject("area over time", &GetObject());
            zone->transform().SetPosition(hitPosition);
            m_ports.spellVisuals->GenerateAoeMesh(hitPosition, originPosition, unit, area, zone);
            if (!area.overTimeAoe.aoeVisual.empty())
                m_ports.spellVisuals->PlayDeliveryVisual(area.overTimeAoe.aoeVisual, *zone, from, 1.0f);
            zone->AddComponent<OverTimeAoe>()->Init(area, hitPosition, target, from, caster, unit, side,
                                                    onHit);
            return;
        }
    }
    const Vec3 unit =
        AreaOfEffectCheck::NormalizedOrZero(recursion ? recursion->recursiveDirection : direction);
    const Vec3 originPosition = ALivingEntity::AnchorPosition(*from, fromPosition);
    m_ports.spellVisuals->GenerateAoeMesh(hitPosition, originPosition, unit, area, nullptr);
    // One list is shared by a whole chain of recursive hits; the first call creates it. This
    // method only reads it and passes it on in the hit data, so entries have to be added by
    // whoever handles the hits.
    const auto alreadyAffected = recursion && recursion->alreadyAffectedEntities
                                     ? recursion->alreadyAffectedEntities
                                     : std::make_shared<EntityList>();
    // Without recursion data overlap is allowed and the list is not consulted. With overlap off,
    // entities already on it are passed over.
    const bool overlap = recursion ? recursion->overlapEffect : true;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        ASensibleEntity* entity = candidate.Get();
        // Tested on each candidate's turn, since an earlier onHit in this loop may have killed it.
        if (!entity || entity->IsDead())
            continue;
        if (!overlap && std::any_of(alreadyAffected->begin(), alreadyAffected->end(),
                                    [entity](const Ref<ASensibleEntity>& e) { return e.Get() == entity; }))
            continue;
        // The chest is the point tested on every candidate, whatever anchor the area uses for its
        // own origin.
        const Vec3 pivot = ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
        if (!AreaOfEffectCheck::AreaContains(area, pivot, hitPosition, originPosition, unit, 1.0f))
            continue;
        // The last value is the candidate's offset from the hit centre: a chest at (6, 2) and a
        // hit at (5, 2.5) give (1, -0.5).
        SpellHitData hit{Ref<AEntity>(from),
                         Ref<AEntity>(entity),
                         area,
                         alreadyAffected,
                         markCount,
                         Vec2(pivot.x - hitPosition.x, pivot.y - hitPosition.y)};
        onHit(hit);
    }
}

void CombatManager::EntityInvocation(const InvocationInfo& info, ALivingEntity& caster,
                                     ASensibleEntity* reference, Vec3 position, float duration)
{
    AEntity* summon = m_ports.spawner->SpawnSummon(info.invocationTemplate, GetObject(), position, *this);
    // A cast across to the interface; it gives null both when nothing was spawned and when the
    // template cannot be invoked. Only the second case leaves an object to destroy.
    auto* invocable = dynamic_cast<IInvocable*>(summon);
    if (!invocable)
    {
        Log::Error("Combat: there is no summon template \"" + info.invocationTemplate + "\"");
        if (summon)
            GetEngine().Destroy(&summon->GetObject());
        return;
    }
    // Recorded before the summon receives its data, so GetSummoner already answers while
    // ReadInvocationInfo and Appear run.
    m_summoners.emplace_back(Ref<AEntity>(summon), Ref<ALivingEntity>(&caster));
    if (info.attachVessel)
        caster.AttachVessel(*summon);
    if (auto* sensible = dynamic_cast<ASensibleEntity*>(summon))
    {
        sensible->SetStencilRef(m_stencilRef++);
        sensible->SetEntitySide(caster.entitySide());
        // From here on the summon can be hit by areas and keeps its side in the fight. The append
        // may reallocate the list, so code that can trigger an invocation must not be iterating
        // over it directly.
        SideList(caster.entitySide()).emplace_back(sensible);
    }
    if (auto* living = dynamic_cast<ALivingEntity*>(summon))
        living->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
    invocable->ReadInvocationInfo(reference, info, caster, duration);
    // Sent only after ReadInvocationInfo, so the event carries the hit points the summon has once
    // it has its set-up data.
    if (auto* sensible = dynamic_cast<ASensibleEntity*>(summon))
        SetupInvocationHP(*sensible);
    invocable->Appear();
}

void CombatManager::SetupInvocationHP(ASensibleEntity& summon)
{
    // Uses the statistics from the start of the fight; a summon neither adds to totalHp nor shifts
    // the average or the notch value.
    summon.OnHpNotchSetUp.Invoke(hpData, summon.CurrentHp());
}

ALivingEntity* CombatManager::GetSummoner(const AEntity& summon) const
{
    for (const auto& [placed, summoner] : m_summoners)
        if (placed.Get() == &summon)
            return summoner.Get();
    return nullptr;
}

// --- Spell focus -----------------------------------------------------------------------------------

bool CombatManager::SpellFeedback(AHeroicEntity& hero, float duration)
{
    if (m_focusedEntity)
        return true;
    m_focusedEntity = Ref<AHeroicEntity>(&hero);
    GetEngine().time().timeScale = 0.0f;
    // This simpler focus only freezes time and sets the veil. It creates no model and does not
    // raise onSpellFeedback, and a debug fight always takes this way.
    if (!m_ports.gameFlow->freezeTimeSpellFeedback() || debug)
    {
        m_veilAlpha = 0.6f;
        return true;
    }
    Object* focus = GetEngine().CreateObject("focus " + hero.id, &GetObject());
    m_focusedModel = Ref<Object>(m_ports.spawner->SpawnFocusModel(hero, *focus));
    // Far from the battlefield, where only the focus camera films.
    focus->transform().SetPosition({100.0f, 100.0f, 0.0f});
    m_focusObject = Ref<Object>(focus);
    // Raised last, so listeners can already read focusedEntity() and focusedModel().
    onSpellFeedback.Invoke(hero, duration);
    return true;
}

void CombatManager::StopSpellFeedback(AHeroicEntity& hero)
{
    // A paused game keeps its own time scale. Otherwise time returns to 2 or 1 by the player's
    // speed setting while in game, and to plain 1 outside it.
    if (!m_ports.gameFlow->gamePaused())
        GetEngine().time().timeScale = m_ports.gameFlow->inGame() ? NormalTimeScale() : 1.0f;
    if (m_ports.gameFlow->freezeTimeSpellFeedback() && !debug && m_focusedEntity.Get() == &hero)
        if (Object* focus = m_focusObject.Get())
        {
            GetEngine().Destroy(focus);
            m_focusObject = nullptr;
            m_focusedModel = nullptr;
        }
    m_focusedEntity = nullptr;
    m_veilAlpha = 0.0f;
}

// --- Mind control ----------------------------------------------------------------------------------

void CombatManager::SwitchSide(ASensibleEntity& entity, CombatSide to)
{
    // The entity must be in exactly one list, and `to` must be the opposite of its present side,
    // because the loop below just swaps membership and never looks at `to`. With players A, B and
    // enemy C, switching A gives B against C, A; switching it back gives B, A against C.
    entity.SetEntitySide(to);
    // Removed where present, appended where absent: the entity moves to the end of the other list.
    for (EntityList* list : {&playerEntities, &enemyEntities})
    {
        const auto found =
            std::find_if(list->begin(), list->end(),
                         [&entity](const Ref<ASensibleEntity>& e) { return e.Get() == &entity; });
        if (found != list->end())
            list->erase(found);
        else
            list->emplace_back(&entity);
    }
    if (auto* living = dynamic_cast<ALivingEntity*>(&entity))
    {
        // Its former foes are now allies, so it has to choose a target anew, and an attack cast
        // begun for the old side is cancelled.
        living->SetCurrentStateMachine(ALivingEntity::EntityStateMachine::Targeting);
        living->CancelAttackCast();
    }
    // A switch during a death leaves the check to the death itself.
    if (!entity.IsDead())
        CheckCombatEnd(OtherSide(to));
}

void CombatManager::MindControlStart(ASensibleEntity& entity)
{
    // Taking the last living hero leaves nobody alive on the player side, so the fight is lost at
    // once, even though that hero never died.
    SwitchSide(entity, OtherSide(entity.entitySide()));
}

void CombatManager::MindControlEnd(ASensibleEntity& entity)
{
    // The same flip as at the start, so each end must match one earlier start; an unmatched call
    // would send the entity over to the opposing side.
    SwitchSide(entity, OtherSide(entity.entitySide()));
}

} // namespace ostrel
