// The headless fight: one campaign level fought on the manual clock with a chosen squad, no
// window, no login, auto-play on, summed up as one JSON object. Same content, seed and arguments
// give byte-identical output.
#pragma once

#include "combat/CombatContent.h"
#include "progression/rules/CatalogData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class ACombatManager;
class AFighterPresentation;

class HeadlessFight
{
public:
    struct HeroChoice
    {
        std::string id;
        std::int32_t level = 1;
    };

    struct Options
    {
        // 1-based: world 1, level 1 is the campaign's first level.
        std::int32_t world = 0;
        std::int32_t level = 0;
        std::vector<HeroChoice> heroes;
        std::uint64_t seed = 1;
        // Dresses the fighters as the battlefield does (not owned); none leaves them undressed.
        // A fight ends the same either way.
        AFighterPresentation* presentation = nullptr;
    };

    // What a run leaves besides its summary, for checking that runs repeat: the fight stream's
    // draws and one line per loss of hit points of a placed entity, per death and per active
    // spell cast ("<frame> damage <source> <target> <amount>", "<frame> death <id>",
    // "<frame> cast <id>"), and the status a placed entity receives: "<frame> heal <id> <amount>",
    // "<frame> shield <id> <value>", "<frame> absorb <id> <amount>", "<frame> cc <id> <type>",
    // "<frame> buff <id> <sign> <type>", "<frame> stat <id> <stat> <sign> <amount>" (enums by
    // number). An entity joining a side list during the fight (a summon) is announced with
    // "<frame> summon <id>" and traced from then on. Sounds and spell visuals of the fight are
    // "<frame> sound <key>", "<frame> visual <effect id> <x> <y>" and "<frame> particle <template> <x> <y>"
    // (two decimals).
    struct Trace
    {
        std::uint64_t draws = 0;
        std::string events;
        // Called after the set-up and after every frame, for tests that follow positions and
        // states of the entities in the side lists.
        std::function<void(std::uint64_t frame, const ACombatManager& manager)> watch;
    };

    // Frames simulated at most (ten minutes at 60 frames a second): the fight timer stands still
    // during spell focuses, so frames alone do not bound a fight. A fight cut off here is a loss
    // by time.
    static constexpr std::uint64_t kMaxFrames = 36000;

    // Fights the level: places the squads on the grid, runs the fight to its end (or kMaxFrames)
    // and sums it up as one JSON object. Nothing, with `error` set, for an unknown level or hero, a
    // hero listed twice or more heroes than the grid takes (StandInFormationGrid::maxAllyCount).
    static std::optional<std::string> Run(const Options& options, const CatalogData& catalog,
                                          const CombatContent& content, std::string& error,
                                          Trace* trace = nullptr);
};

} // namespace ostrel
