// The backend's admin tool, as a function the executable calls and tests drive: one request run
// as a player account, a catalog replacement from a JSON file, or from a balancing sheet.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ostrel
{

class BackendAdmin
{
public:
    static constexpr const char* kCustomIdVariable = "OSTRELFANE_CUSTOM_ID";

    // Arguments after the program name:
    //   [--data-dir DIR] [--content-dir DIR] [--custom-id ID] [--create] REQUEST JSON
    //   [--data-dir DIR] [--content-dir DIR] --replace-catalog VERSION FILE.json
    //   [--data-dir DIR] [--content-dir DIR] --upload-balancing heroes|items FILE.csv
    // A request logs in with `customId` (the environment's, unless --custom-id is given) and
    // prints the JSON answer to `out`, bytes that are not UTF-8 replaced. A login request is not
    // run. Returns 0, or 1 after writing the error to `err` (a refused server function too); the
    // custom id is never written anywhere.
    static int Run(const std::vector<std::string>& arguments, const std::optional<std::string>& customId,
                   const std::filesystem::path& defaultContentFolder, std::ostream& out, std::ostream& err);
};

} // namespace ostrel
