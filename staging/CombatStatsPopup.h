// The table shown by the win panel and the lose popup after a fight: one line per hero and per
// enemy with what it did (damage done, healing done, damage taken), each as a number and as a bar
// relative to the best fighter of the fight.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"
#include "staging/CharacterStatLine.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;
class Object;

class CombatStatsPopup : public AClosablePopup
{
public:
    // Builds one empty line under `parent` and gives it.
    using LineTemplate = std::function<CharacterStatLine&(Object& parent)>;

    // One shown fighter and its line.
    struct StatEntry
    {
        Ref<ASensibleEntity> fighter;
        Ref<CharacterStatLine> line;
    };

    // Authored.
    LineTemplate m_charaStatLineTemplate;
    Ref<Object> m_playerStatParent;
    Ref<Object> m_enemyStatParent;
    // The portraits' registry; not owned, outlives the popup. Unset: lines show no portrait.
    const GameAssets* assets = nullptr;

    // The fighters shown, players first, then enemies, in the order of the last bar pass (most
    // damage taken first); a fighter destroyed since keeps its line with its last numbers.
    EntityList allEntities;
    // Each shown fighter with its line, in the order of allEntities. A fighter listed twice has
    // two entries.
    std::vector<StatEntry> statDictionary;

    // Appends the players, then the enemies, to allEntities and fills the table: a line for each
    // newcomer, every bar over the whole list. Only ResetPopup empties it, so two calls without a
    // reset show the fighters twice.
    void InitPanel(const EntityList& playerEntities, const EntityList& enemyEntities);
    // Destroys every line and empties both lists, so the next InitPanel starts empty.
    void ResetPopup();

    // Gives a line to every fighter of allEntities past those already holding one (by position),
    // then sets the three kinds of bars, each relative to the best value of that kind.
    void CalculateStatValues();
    // Sets the bar of each kind whose flag is set: 0 with the text "0" when the fighter's value
    // of that kind is 0 or less, else `lerpIndex` clamped to [0, 1].
    static void SetCharaStatLineSliders(CharacterStatLine& line, const ASensibleEntity& entity,
                                        float lerpIndex, bool setDamage, bool setHeal, bool setDamageTaken);

private:
    enum class Kind
    {
        Damage,
        Heal,
        DamageTaken,
    };

    void AddLine(std::size_t index);
    // Truncated to a whole number (nothing below 0), in engineering notation.
    static std::string StatText(float value);
    void ShowPortrait(ZembrinImage& image, const ASensibleEntity& entity) const;
    // Orders statDictionary (and allEntities with it) by the kind's value, highest first, and sets
    // that kind's bars.
    void SetBars(Kind kind);
    static float ValueOf(const ASensibleEntity& entity, Kind kind);
};

} // namespace ostrel
