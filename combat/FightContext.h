// Everything one fight shares: its seeded random stream, the game settings the damage rules read,
// the fight-wide entity events, and the ports to the catalog, sound, spell execution and side
// switch. The combat manager owns it; it must outlive every entity of the fight.
#pragma once

#include "combat/FightInterfaces.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>

namespace ostrel
{

class ASensibleEntity;
class GameConfig;

// A callback handed with hit events; always empty when an entity raises the event.
using PassiveCallback = std::function<void(bool)>;

class FightContext
{
public:
    explicit FightContext(std::uint64_t seed = 0);
    FightContext(const FightContext&) = delete;
    FightContext& operator=(const FightContext&) = delete;

    // Takes the settings the fight reads from the game's configuration.
    void ReadSettings(const GameConfig& config);

    // The fight's one stream for every draw that shapes the outcome.
    Random random;
    // Share of a hit that resistances may take away at most (GameConfig.game).
    float maxResistanceReduction = 0.9f;

    // Fight-wide events; handlers run in subscription order.
    Event<ASensibleEntity&> onEntityDeath;
    Event<ASensibleEntity*> onEntityKilled; // the killing damage's source, may be none
    Event<ASensibleEntity&> onEntityCancelTargeting;
    Event<ASensibleEntity*, ASensibleEntity&, const PassiveCallback&> onHit; // source, target

    // Ports; the null twins until set. Not owned; each must outlive the fight.
    AFightCatalog* catalog;
    ACombatSoundSink* sounds;
    ASpellExecutor* spellExecutor;
    AMindControl* mindControl;
};

} // namespace ostrel
