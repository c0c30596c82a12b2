// ostrelfane-spell-import: fills the combat content's numbers from the balancing spreadsheet
// exported as CSV (authoring only). Each row names a hero in cell 0; the content file's balancing
// list says which spells, effects and passives that hero's numbers go to. The content is checked
// before and after the import and written back only when it still loads cleanly.
//
//   ostrelfane-spell-import --content content/combat/combat_content.json --sheet spells.csv [--out FILE]
#include "combat/CombatContent.h"
#include "combat/SpellBalancing.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "progression/rules/CsvParser.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace ostrel;

namespace
{

constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

const char* const kUsage = "usage: ostrelfane-spell-import --content FILE --sheet FILE.csv [--out FILE]\n"
                           "  --content  the combat content file (JSON) to fill\n"
                           "  --sheet    the balancing spreadsheet exported as CSV\n"
                           "  --out      where to write the result (default: the content file itself)\n";

struct Options
{
    std::filesystem::path content;
    std::filesystem::path sheet;
    std::filesystem::path out;
};

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const std::filesystem::path value = argv[++i];
        if (argument == "--content")
            options.content = value;
        else if (argument == "--sheet")
            options.sheet = value;
        else if (argument == "--out")
            options.out = value;
        else
            return std::nullopt;
    }
    if (options.content.empty() || options.sheet.empty())
        return std::nullopt;
    if (options.out.empty())
        options.out = options.content;
    return options;
}

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    const auto read = Files::ReadBounded(file, kMaxFileBytes);
    if (!read.ok())
    {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), Files::ErrorText(read.error));
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

// The content must load without problems; a broken file is never written back.
bool ContentIsClean(const SpellBalancing::Json& content, const char* when)
{
    std::vector<std::string> errors;
    CombatContent::FromJson(nlohmann::json(content), errors);
    for (const auto& error : errors)
        std::fprintf(stderr, "%s: %s\n", when, error.c_str());
    return errors.empty();
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = ParseOptions(argc, argv);
    if (!options)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    JsonProblems problems;
    auto read = JsonText::ReadFile<SpellBalancing::Json>(options->content, options->content.string(),
                                                         problems, kMaxFileBytes);
    for (const std::string& line : problems.Lines())
        std::fprintf(stderr, "%s\n", line.c_str());
    const auto sheetText = ReadText(options->sheet);
    if (!read || !sheetText)
        return 1;
    auto& content = *read;
    if (!ContentIsClean(content, "before the import"))
        return 1;

    SpellBalancing balancing(content);
    int imported = 0;
    for (const auto& row : CsvParser::ParseCSV(*sheetText))
        imported += balancing.ImportRow(row) ? 1 : 0;

    if (!ContentIsClean(content, "after the import"))
        return 1;
    const auto written = Files::WriteAtomic(options->out, content.dump(2) + "\n");
    if (written != Files::Error::None)
    {
        std::fprintf(stderr, "%s: %s\n", options->out.string().c_str(), Files::ErrorText(written));
        return 1;
    }
    Log::Info("Balancing: imported " + std::to_string(imported) + " heroes into " + options->out.string());
    return 0;
}
