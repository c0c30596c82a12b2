// "ostrelfane fight": one campaign level fought headless with a squad given on the command line,
// its summary printed as one JSON line. Reads the arguments and the content, and says why it
// refuses them.
#pragma once

#include "combat/HeadlessFight.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace ostrel
{

class FightCommand
{
public:
    // Exit codes: the summary was printed; the content cannot be read; the arguments are refused
    // (malformed, unknown, or a level, hero or squad the game does not have).
    static constexpr int kSuccess = 0;
    static constexpr int kContentUnreadable = 1;
    static constexpr int kBadArguments = 2;

    // Reads "--level W-L --heroes ID:LEVEL,... [--seed S] [--json]" (hero levels 1 to
    // OstrelHelper::kMaxHeroLevel); nothing, with `error` set to a sentence for the user, on a
    // missing, malformed, out-of-range or unknown argument.
    [[nodiscard]] static std::optional<HeadlessFight::Options>
    ParseArguments(std::span<const std::string> arguments, std::string& error);

    // The command: loads the character catalog, the title data and the combat content under
    // `contentFolder`, fights, prints the JSON line to `out`; errors go to `err`. Returns one of
    // the exit codes above.
    static int Main(std::span<const std::string> arguments, const std::filesystem::path& contentFolder,
                    std::ostream& out, std::ostream& err);
};

} // namespace ostrel
