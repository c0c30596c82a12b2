// Status effects of a damageable entity: stat modifications, crowd control, buffs, marks and
// cleanse. Every walk reads the list length again at each step, because an effect's handlers can
// remove records from the list being walked (a cleanse inside a cleanse, a mark spell resolving
// at once).
#include "combat/ASensibleEntity.h"

#include "combat/CombatMath.h"

#include <algorithm>

namespace ostrel
{

namespace
{

template <typename T>
bool RemoveRecord(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record)
{
    const auto found = std::find(list.begin(), list.end(), record);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Visits the records from the last to the first, calling `act` on those `select` accepts.
template <typename T, typename Select, typename Act>
void WalkBackward(std::vector<std::shared_ptr<T>>& list, Select select, Act act)
{
    for (std::size_t i = list.size(); i > 0;)
    {
        i = std::min(i, list.size());
        if (i == 0)
            break;
        --i;
        const std::shared_ptr<T> record = list[i];
        if (select(*record))
            act(record);
    }
}

bool ByType(const std::shared_ptr<StatsModification>& a, const std::shared_ptr<StatsModification>& b)
{
    return a->type == StatsModification::Type::Flat && b->type == StatsModification::Type::Percentage;
}

} // namespace

// --- Stat modifications ------------------------------------------------------------------------

void ASensibleEntity::SortStatsModifications()
{
    std::stable_sort(m_allStatsModification.begin(), m_allStatsModification.end(), ByType);
}

float ASensibleEntity::GetModifiedValue(float current, float total, const StatsModification& modification)
{
    float value = modification.type == StatsModification::Type::Flat ? modification.amount
                                                                     : modification.amount * total / 100.0f;
    if (modification.maximumAmount > 0.0001f)
    {
        if (modification.maximumType == StatsModification::Type::Flat)
            value = std::min(value, modification.maximumAmount);
        else
            value = std::min(value, current / 100.0f * modification.maximumAmount);
    }
    return value;
}

std::int32_t ASensibleEntity::GetModifiedValue(std::int32_t current, std::int32_t total,
                                               const StatsModification& modification)
{
    std::int32_t value =
        modification.type == StatsModification::Type::Flat
            ? CombatMath::FloorToInt(modification.amount)
            : CombatMath::FloorToInt(modification.amount * static_cast<float>(total) / 100.0f);
    if (modification.maximumAmount > 0.0f)
    {
        const std::int32_t cap =
            modification.maximumType == StatsModification::Type::Flat
                ? CombatMath::FloorToInt(modification.maximumAmount)
                : CombatMath::FloorToInt(static_cast<float>(current) / 100.0f * modification.maximumAmount);
        value = std::min(value, cap);
    }
    return value;
}

float ASensibleEntity::GetStatsModifAmount(Stat stat, float current) const
{
    float sum = 0.0f;
    float total = current;
    for (const auto& modification : m_allStatsModification)
    {
        if (modification->stat != stat)
            continue;
        const float value = GetModifiedValue(current, total, *modification);
        sum = modification->sign == Sign::Negative ? sum - value : sum + value;
        total = current + sum;
    }
    return std::max(sum, -current);
}

// Every insertion sorts the list and removals keep its order, so it is already Flat first here.
std::int32_t ASensibleEntity::GetStatsModifAmount(Stat stat, std::int32_t current) const
{
    std::int32_t sum = 0;
    std::int32_t total = current;
    for (const auto& modification : m_allStatsModification)
    {
        if (modification->stat != stat)
            continue;
        const std::int32_t value = GetModifiedValue(current, total, *modification);
        sum = modification->sign == Sign::Negative ? CombatMath::SaturatingSub(sum, value)
                                                   : CombatMath::SaturatingAdd(sum, value);
        total = CombatMath::SaturatingAdd(current, sum);
    }
    return std::max(sum, CombatMath::SaturatingSub(0, current));
}

float ASensibleEntity::GetStatModified(const StatsModification& modification) const
{
    float base = 0.0f;
    switch (modification.stat)
    {
    case Stat::Armor:
        base = m_armor;
        break;
    case Stat::DodgeChance:
        base = m_dodgeChance;
        break;
    case Stat::MagicResistance:
        base = m_magicalResistance;
        break;
    case Stat::Tenacity:
        base = m_tenacity;
        break;
    case Stat::HealMultiplier:
        base = m_healMultiplier;
        break;
    default:
        return 0.0f;
    }
    return GetModifiedValue(base, base, modification);
}

void ASensibleEntity::AddStatModification(std::shared_ptr<StatsModification> modification)
{
    if (!modification)
        return;
    for (const auto& active : m_allStatsModification)
        if (active->index == modification->index)
        {
            active->currentDuration = std::max(active->duration, modification->duration);
            active->amount = modification->cummulative ? active->amount + modification->amount
                                                       : std::max(active->amount, modification->amount);
            const std::shared_ptr<StatsModification> merged = active;
            onStatsModificationUpdated.Invoke(*merged);
            return;
        }
    m_allStatsModification.push_back(modification);
    SortStatsModifications();
    onStatsModificationReceive.Invoke(*modification);
    onStatsModificationUpdated.Invoke(*modification);
}

bool ASensibleEntity::HasStatModification(Stat stat, Sign sign) const
{
    return std::any_of(m_allStatsModification.begin(), m_allStatsModification.end(),
                       [&](const auto& modification)
                       { return modification->stat == stat && modification->sign == sign; });
}

void ASensibleEntity::CompleteStatsModification(std::shared_ptr<StatsModification> modification)
{
    if (modification->indicator)
    {
        m_presenter->DestroyIndicator(modification->indicator);
        modification->indicator = 0;
    }
    if (!RemoveRecord(m_allStatsModification, modification))
        return;
    modification->OnStatsModifEnd.Invoke(*modification);
    onStatsModificationEnded.Invoke(*modification);
}

void ASensibleEntity::UpdateStatsModifications(float deltaTime)
{
    for (std::size_t i = 0; i < m_allStatsModification.size();)
    {
        const std::shared_ptr<StatsModification> modification = m_allStatsModification[i];
        if (modification->duration >= 0.0f)
        {
            modification->currentDuration -= deltaTime;
            if (modification->indicator)
                m_presenter->UpdateIndicatorDuration(
                    modification->indicator, modification->duration > 0.0f
                                                 ? modification->currentDuration / modification->duration
                                                 : 0.0f);
            if (modification->currentDuration <= 0.0f)
                CompleteStatsModification(modification);
        }
        // Stay on this place when the record left it: the one that took its place comes next.
        if (i < m_allStatsModification.size() && m_allStatsModification[i] == modification)
            ++i;
    }
}

void ASensibleEntity::AddStatPermanently(const StatsModificationInfo& info, float value)
{
    switch (info.stat)
    {
    case Stat::Armor:
        m_armor += value;
        break;
    case Stat::DodgeChance:
        m_dodgeChance += value;
        break;
    case Stat::MagicResistance:
        m_magicalResistance += value;
        break;
    case Stat::Tenacity:
        m_tenacity += value;
        break;
    case Stat::HealMultiplier:
        m_healMultiplier += value;
        break;
    default:
        break;
    }
}

// --- Crowd control --------------------------------------------------------------------------------

bool ASensibleEntity::HasCrowdControlOfType(std::initializer_list<CrowdControlType> types) const
{
    for (const auto& control : m_allCrowdControl)
        for (const CrowdControlType type : types)
            if (control->type == type)
                return true;
    return false;
}

void ASensibleEntity::AddCrowdControl(std::shared_ptr<CrowdControl2> crowdControl)
{
    if (!crowdControl || HaveAtLeastCrowdControlOfType({CrowdControlType::Stasis}))
        return;
    const float tenacity = Tenacity();
    if (tenacity >= 100.0f)
        return;
    const float kept = 1.0f - tenacity / 100.0f;
    crowdControl->duration *= kept;
    crowdControl->currentDuration *= kept;

    for (const auto& active : m_allCrowdControl)
        if (active->type == crowdControl->type)
        {
            if (crowdControl->duration <= active->currentDuration)
                return;
            const std::shared_ptr<CrowdControl2> replaced = active;
            if (replaced->visualInstance)
                m_presenter->ForceStopVisual(replaced->visualInstance);
            RemoveRecord(m_allCrowdControl, replaced);
            PlaceVisual(crowdControl->visualSystem, crowdControl->position, crowdControl->visualInstance);
            m_allCrowdControl.push_back(std::move(crowdControl));
            return;
        }
    PlaceVisual(crowdControl->visualSystem, crowdControl->position, crowdControl->visualInstance);
    const CrowdControlType type = crowdControl->type;
    m_allCrowdControl.push_back(std::move(crowdControl));
    OnCrowdControlTaken(type);
    onCrowdControlTaken.Invoke(type);
}

void ASensibleEntity::OnCrowdControlTaken(CrowdControlType type)
{
    if (type == CrowdControlType::Stun || type == CrowdControlType::Stasis)
        FreezeAnimation();
}

void ASensibleEntity::OnClearCrowdControl(CrowdControlType type)
{
    onCrowdControlClear.Invoke(type);
}

void ASensibleEntity::UpdateCrowdControls(float deltaTime)
{
    for (std::size_t i = 0; i < m_allCrowdControl.size();)
    {
        const std::shared_ptr<CrowdControl2> control = m_allCrowdControl[i];
        control->currentDuration -= deltaTime;
        if (control->currentDuration <= 0.0f)
        {
            if (control->visualInstance)
            {
                m_presenter->ForceStopVisual(control->visualInstance);
                control->visualInstance = 0;
            }
            RemoveRecord(m_allCrowdControl, control);
            OnClearCrowdControl(control->type);
        }
        if (i < m_allCrowdControl.size() && m_allCrowdControl[i] == control)
            ++i;
    }
    const CrowdControl2* highest = nullptr;
    for (const auto& control : m_allCrowdControl)
        if (!highest || control->type > highest->type)
            highest = control.get();
    onCrowdControlUpdate.Invoke(highest);
}

// --- Buffs -----------------------------------------------------------------------------------------

void ASensibleEntity::ReceiveBuff(std::shared_ptr<Buff> buff)
{
    if (!buff)
        return;
    for (const auto& active : m_buffs)
        if (active->SameKind(*buff))
        {
            active->duration = buff->duration;
            active->m_currentDuration = buff->duration;
            return;
        }
    StartBuff(buff);
}

void ASensibleEntity::StartBuff(std::shared_ptr<Buff> buff)
{
    if (buff->IsMindControl())
    {
        PurifyEffects(true);
        m_fight.mindControl->MindControlStart(*this);
        m_fight.onEntityCancelTargeting.Invoke(*this);
    }
    if (buff->sign == Sign::Positive && buff->buffType == BuffType::Stealth)
        m_fight.onEntityCancelTargeting.Invoke(*this);
    m_buffs.push_back(buff);
    onBuffStart.Invoke(*buff);
}

void ASensibleEntity::EndBuff(std::shared_ptr<Buff> buff)
{
    if (!RemoveRecord(m_buffs, buff))
        return;
    if (buff->IsMindControl())
    {
        PurifyEffects(true);
        m_fight.mindControl->MindControlEnd(*this);
    }
    onBuffEnd.Invoke(*buff);
}

void ASensibleEntity::UpdateBuffs(float deltaTime)
{
    WalkBackward(
        m_buffs, [](const Buff&) { return true; },
        [&](const std::shared_ptr<Buff>& buff)
        {
            buff->m_currentDuration -= deltaTime;
            if (buff->m_currentDuration <= 0.0f)
                EndBuff(buff);
        });
}

bool ASensibleEntity::IsStealth() const
{
    return std::any_of(m_buffs.begin(), m_buffs.end(),
                       [](const auto& buff)
                       { return buff->sign == Sign::Positive && buff->buffType == BuffType::Stealth; });
}

bool ASensibleEntity::IsOvercharged() const
{
    return std::any_of(m_buffs.begin(), m_buffs.end(),
                       [](const auto& buff) {
                           return buff->sign == Sign::Negative && buff->debuffType == DebuffType::Overcharged;
                       });
}

// --- Marks -----------------------------------------------------------------------------------------

void ASensibleEntity::AddMark(std::shared_ptr<Mark> mark, const EntityList* alreadyAffected)
{
    if (!mark)
        return;
    for (const auto& active : m_marks)
        if (active->index == mark->index)
        {
            const std::shared_ptr<Mark> stacked = active;
            stacked->currentDuration = std::max(stacked->duration, mark->duration);
            stacked->currentCount =
                std::min(CombatMath::SaturatingAdd(stacked->currentCount, 1), mark->maximumCount);
            if (stacked->markVisualInstance)
                m_presenter->UpdateMarkStage(stacked->markVisualInstance, stacked->currentCount);
            stacked->maximumCount = std::max(stacked->maximumCount, mark->maximumCount);
            if (stacked->eventsToTrigger.empty() && stacked->currentCount == stacked->maximumCount)
                TriggerMark(stacked, nullptr, alreadyAffected);
            return;
        }
    if (!mark->markVisualSystem.empty())
        mark->markVisualInstance =
            m_presenter->InitMarkVisual(mark->markVisualSystem, mark->source.Get(), mark->currentCount);
    m_marks.push_back(std::move(mark));
}

void ASensibleEntity::UpdateMarks(float deltaTime)
{
    for (std::size_t i = 0; i < m_marks.size();)
    {
        const std::shared_ptr<Mark> mark = m_marks[i];
        if (mark->duration >= 0.0f)
        {
            mark->currentDuration -= deltaTime;
            if (mark->currentDuration <= 0.0f)
            {
                if (mark->triggerAtEndDuration)
                    TriggerMark(mark, nullptr, nullptr);
                RemoveRecord(m_marks, mark);
                if (mark->markVisualInstance)
                {
                    m_presenter->DestroyVisual(mark->markVisualInstance);
                    mark->markVisualInstance = 0;
                }
            }
        }
        if (i < m_marks.size() && m_marks[i] == mark)
            ++i;
    }
}

bool ASensibleEntity::MarkWhoHolds(const Mark& mark, PassiveInfo::Who who, const ASensibleEntity& from) const
{
    using Who = PassiveInfo::Who;
    if (who == Who::None)
        return true;
    const ASensibleEntity* source = mark.source.Get();
    if (!source)
        return false;
    switch (who)
    {
    case Who::Self:
        return source == &from;
    case Who::Enemy:
        return source->entitySide() != from.entitySide();
    case Who::Ally:
        return source->entitySide() == from.entitySide();
    case Who::EnemyHero:
        return source->entitySide() != entitySide() && from.IsHeroic();
    case Who::AllyHero:
        return source->entitySide() == entitySide() && from.IsHeroic();
    default:
        return false;
    }
}

void ASensibleEntity::CheckMarks(ASensibleEntity* from, PassiveInfo::Event event,
                                 const EntityList* alreadyAffected)
{
    WalkBackward(
        m_marks,
        [](const Mark& mark) { return mark.currentCount >= mark.maximumCount || !mark.consumeOnTrigger; },
        [&](const std::shared_ptr<Mark>& mark)
        {
            for (const Mark::EventInfo& entry : mark->eventsToTrigger)
            {
                if (entry.eventToTrigger != event)
                    continue;
                if (from && !MarkWhoHolds(*mark, entry.who, *from))
                    continue;
                TriggerMark(mark, from, alreadyAffected);
                // A consumed mark fires once, however many of its entries match.
                if (std::find(m_marks.begin(), m_marks.end(), mark) == m_marks.end())
                    break;
            }
        });
}

void ASensibleEntity::TriggerMark(std::shared_ptr<Mark> mark, ASensibleEntity* source,
                                  const EntityList* alreadyAffected)
{
    EntityList targets;
    if (mark->applyOnSource)
    {
        if (source)
            targets.emplace_back(source);
    }
    else
        targets.emplace_back(this);
    if (ASensibleEntity* caster = mark->source.Get(); caster && mark->spellToCast)
        m_fight.spellExecutor->ExecuteSpellAOE(*caster, *mark->spellToCast, targets, this, mark->currentCount,
                                               alreadyAffected);
    if (mark->markVisualInstance)
        m_presenter->PlayMarkTrigger(mark->markVisualInstance);
    if (mark->consumeOnTrigger)
    {
        RemoveRecord(m_marks, mark);
        if (mark->markVisualInstance)
        {
            m_presenter->DestroyVisual(mark->markVisualInstance);
            mark->markVisualInstance = 0;
        }
    }
}

// --- Cleanse ---------------------------------------------------------------------------------------

void ASensibleEntity::PurifyEffects(bool negativOnly)
{
    WalkBackward(
        m_allCrowdControl, [](const CrowdControl2&) { return true; },
        [&](const std::shared_ptr<CrowdControl2>& control)
        {
            if (control->visualInstance)
            {
                m_presenter->ForceStopVisual(control->visualInstance);
                control->visualInstance = 0;
            }
            onCrowdControlUpdate.Invoke(nullptr);
            if (RemoveRecord(m_allCrowdControl, control))
                OnClearCrowdControl(control->type);
        });
    WalkBackward(
        m_allStatsModification,
        [&](const StatsModification& modification)
        { return !negativOnly || modification.sign == Sign::Negative; },
        [&](const std::shared_ptr<StatsModification>& modification)
        { CompleteStatsModification(modification); });
    WalkBackward(
        m_buffs, [&](const Buff& buff) { return !negativOnly || buff.sign == Sign::Negative; },
        [&](const std::shared_ptr<Buff>& buff) { EndBuff(buff); });
    WalkBackward(
        m_dots, [&](const Dot& dot) { return !negativOnly || dot.m_type == Dot::Type::Damage; },
        [&](const std::shared_ptr<Dot>& dot) { RemoveDot(dot); });
    WalkBackward(
        m_marks, [](const Mark&) { return true; },
        [&](const std::shared_ptr<Mark>& mark)
        {
            if (mark->markVisualInstance)
            {
                m_presenter->DestroyVisual(mark->markVisualInstance);
                mark->markVisualInstance = 0;
            }
            RemoveRecord(m_marks, mark);
        });
}

} // namespace ostrel
