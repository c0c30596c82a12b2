// The headless fight: one campaign level fought on the manual clock with a chosen squad, no
// window, no login, auto-play on, summed up as one JSON object. Same content, seed and arguments
// give byte-identical output.
#pragma once

#include "combat/CombatContent.h"
#include "progression/rules/CatalogData.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace ostrel
{

class ACombatManager;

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
    static constexpr int kBadArguments = 2;

    // Every content file of the fights (*.json in `folder`, in name order) as one content; an
    // id defined in two files, or a file that is not a JSON object, is reported in `errors`.
    static std::unique_ptr<CombatContent> LoadContent(const std::filesystem::path& folder,
                                                      std::vector<std::string>& errors);

    // Reads "--level W-L --heroes ID:LEVEL,... [--seed S] [--json]"; nothing, with `error` set,
    // on a missing, malformed or unknown argument.
    static std::optional<Options> ParseArguments(std::span<const std::string> arguments, std::string& error);

    // Fights the level; the JSON text, or nothing with `error` set for an unknown level or hero
    // or more heroes than the grid has ally spots.
    static std::optional<std::string> Run(const Options& options, const CatalogData& catalog,
                                          const CombatContent& content, std::string& error,
                                          Trace* trace = nullptr);

    // The command: loads the catalogs, title data and combat content under `contentFolder`,
    // fights, prints the JSON line to `out`. Returns 0, kBadArguments for bad arguments, 1 when the
    // content cannot be read; errors go to `err`.
    static int Main(std::span<const std::string> arguments, const std::filesystem::path& contentFolder,
                    std::ostream& out, std::ostream& err);
};

} // namespace ostrel
