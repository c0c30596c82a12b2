/*
 * Turns two lists of fighters into table lines and then ranks them. InitPanel queues the fighters,
 * CalculateStatValues builds a line for each position that has none, and three passes of SetBars
 * sort the entries by one kind of value and scale that kind's bars against the front entry. The
 * lists allEntities and statDictionary must agree position by position, because the size of the
 * second tells where the newcomers of the first begin. ResetPopup has to run between two fights.
 */
#include "staging/CombatStatsPopup.h"

#include "combat/ASensibleEntity.h"
#include "combat/EntityAnalytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"
#include "progression/GameAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel
{

namespace
{

// The background strips alternate so that a line reads across its columns.
constexpr float kEvenLineAlpha = 0.2f;
constexpr float kOddLineAlpha = 0.1f;
// Six significant digits with one decimal: 1234567 shows as "1.2M".
constexpr int kSignificantDigits = 6;
constexpr int kDecimals = 1;

// What a fighter shows for a value: its statistics record's, read as 0 when it has none or the
// value is not a number.
float Sanitised(float value)
{
    // NaN compares false with everything, which would break the ordering std::stable_sort needs in
    // SetBars and make the integer conversion in StatText undefined.
    return std::isnan(value) ? 0.0f : value;
}

} // namespace

void CombatStatsPopup::InitPanel(const EntityList& playerEntities, const EntityList& enemyEntities)
{
    allEntities.insert(allEntities.end(), playerEntities.begin(), playerEntities.end());
    allEntities.insert(allEntities.end(), enemyEntities.begin(), enemyEntities.end());
    CalculateStatValues();
}

void CombatStatsPopup::ResetPopup()
{
    // The lines go before the entries, since the entries are what leads to them here. An entry may
    // have no line when AddLine found no template or container.
    for (const StatEntry& entry : statDictionary)
        if (entry.line)
            GetEngine().Destroy(&entry.line->GetObject());
    statDictionary.clear();
    allEntities.clear();
}

void CombatStatsPopup::CalculateStatValues()
{
    // Newcomers are found by count alone: with 5 entries and 8 fighters, positions 5, 6 and 7 get
    // lines.
    for (std::size_t i = statDictionary.size(); i < allEntities.size(); ++i)
        AddLine(i);
    // The last pass decides the final order. As the sort is stable, fighters with equal damage
    // taken stay in the order of healing, and those equal there too in the order of damage done.
    SetBars(Kind::Damage);
    SetBars(Kind::Heal);
    SetBars(Kind::DamageTaken);
    // Copied back from the sorted entries so that both lists match again; otherwise the next call
    // would pair positions with the wrong fighters.
    allEntities.clear();
    for (const StatEntry& entry : statDictionary)
        allEntities.push_back(entry.fighter);
}

void CombatStatsPopup::AddLine(std::size_t index)
{
    const Ref<ASensibleEntity>& fighter = allEntities[index];
    StatEntry entry{fighter, nullptr};
    // An empty fighter reference falls to the players' container, because the side is read only
    // from a fighter that exists.
    const Ref<Object>& parent =
        fighter && fighter->entitySide() == CombatSide::Enemy ? m_enemyStatParent : m_playerStatParent;
    if (!m_charaStatLineTemplate || !parent)
    {
        Log::Error("CombatStatsPopup: no line template or container for a fighter's line");
        // The entry is kept even without a line, so the positions still match and the fighter's
        // values still count towards the best in SetBars.
        statDictionary.push_back(entry);
        return;
    }
    CharacterStatLine& line = m_charaStatLineTemplate(*parent);
    entry.line = &line;
    statDictionary.push_back(entry);
    // The index runs over the whole list, not per container: after 5 players the first enemy has
    // index 5 and takes the odd alpha.
    if (line.backgroundImage)
        line.backgroundImage->color.a = index % 2 == 0 ? kEvenLineAlpha : kOddLineAlpha;
    if (!fighter)
        return;
    if (line.heroImage)
        ShowPortrait(*line.heroImage, *fighter);
    if (line.damageText)
        line.damageText->SetText(StatText(ValueOf(*fighter, Kind::Damage)));
    if (line.healText)
        line.healText->SetText(StatText(ValueOf(*fighter, Kind::Heal)));
    if (line.damageTakenText)
        line.damageTakenText->SetText(StatText(ValueOf(*fighter, Kind::DamageTaken)));
}

void CombatStatsPopup::ShowPortrait(ZembrinImage& image, const ASensibleEntity& entity) const
{
    if (!assets)
        return;
    // The id is looked up among the characters first and the monsters second. Only a monster's
    // portrait gets a colour shift, and an id found in neither leaves the image as the template
    // built it.
    if (const auto* hero = assets->TryGetCharacterAssets(entity.id))
    {
        image.sprite.texture = hero->characterPortraitSprite;
        return;
    }
    const auto* monster = assets->GetMonsterAssets(entity.id);
    if (!monster)
        return;
    image.sprite.texture = monster->monsterPortraitSprite;
    image.SetHueShift(monster->hsvSpriteColor.hue);
    image.SetSaturation(monster->hsvSpriteColor.saturation);
    image.SetValue(monster->hsvSpriteColor.value);
}

std::string CombatStatsPopup::StatText(float value)
{
    // A float can exceed every 64-bit number (up to infinity): the cut below 2^63 keeps the
    // conversion defined.
    const double whole = std::clamp(std::trunc(static_cast<double>(value)), 0.0, 9.2e18);
    return MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), kSignificantDigits,
                                                    kDecimals,
                                                    ApplicationManager::currentCulture().decimalSeparator());
}

void CombatStatsPopup::SetBars(Kind kind)
{
    // Lines of destroyed fighters keep their place at the end and their last bars.
    std::stable_sort(statDictionary.begin(), statDictionary.end(),
                     [kind](const StatEntry& a, const StatEntry& b)
                     {
                         // Entries with a fighter sort before those without; two without compare
                         // as equal, which keeps their order.
                         if (!a.fighter || !b.fighter)
                             return a.fighter && !b.fighter;
                         return ValueOf(*a.fighter, kind) > ValueOf(*b.fighter, kind);
                     });
    // After the sort an empty front means that no entry has a fighter left, so there is nothing to
    // scale.
    if (statDictionary.empty() || !statDictionary.front().fighter)
        return;
    const float best = ValueOf(*statDictionary.front().fighter, kind);
    for (const StatEntry& entry : statDictionary)
    {
        if (!entry.fighter || !entry.line)
            continue;
        const float own = ValueOf(*entry.fighter, kind);
        // With a best of 800, a value of 200 gives 0.25. Testing both for more than 0 avoids
        // dividing by zero when nobody scored.
        const float ratio = own > 0.0f && best > 0.0f ? own / best : 0.0f;
        SetCharaStatLineSliders(*entry.line, *entry.fighter, ratio, kind == Kind::Damage, kind == Kind::Heal,
                                kind == Kind::DamageTaken);
    }
}

void CombatStatsPopup::SetCharaStatLineSliders(CharacterStatLine& line, const ASensibleEntity& entity,
                                               float lerpIndex, bool setDamage, bool setHeal,
                                               bool setDamageTaken)
{
    const auto set = [&](Kind kind, const Ref<Slider>& slider, const Ref<Text>& text)
    {
        // A positive value's text was written by AddLine; only the "0" is written here.
        const bool none = !(ValueOf(entity, kind) > 0.0f);
        if (slider)
            slider->SetValue(none ? 0.0f : std::clamp(lerpIndex, 0.0f, 1.0f));
        if (none && text)
            text->SetText("0");
    };
    // One call serves one kind, the first flag that is true; SetBars sets exactly one.
    if (setDamage)
        set(Kind::Damage, line.damageSlider, line.damageText);
    else if (setHeal)
        set(Kind::Heal, line.healSlider, line.healText);
    else if (setDamageTaken)
        set(Kind::DamageTaken, line.damageTakenSlider, line.damageTakenText);
}

float CombatStatsPopup::ValueOf(const ASensibleEntity& entity, Kind kind)
{
    const EntityAnalytics* analytics = entity.entityAnalytics.Get();
    if (!analytics)
        return 0.0f;
    switch (kind)
    {
    case Kind::Damage:
        return Sanitised(analytics->damageDone);
    case Kind::Heal:
        return Sanitised(analytics->healingDone);
    case Kind::DamageTaken:
        return Sanitised(analytics->totalDamageReceived);
    }
    return 0.0f;
}

} // namespace ostrel
