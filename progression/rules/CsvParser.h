// Reads the balancing spreadsheet's CSV export into rows of text cells. Quoted cells may hold
// commas and line breaks; a doubled quote inside a cell reads as an apostrophe; a row keeps at most
// as many cells as the header line has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CsvParser
{
public:
    using Row = std::vector<std::string>;

    // The rows after the header line; none when the text has fewer than two lines. Lines end at
    // CR LF, LF CR, LF or CR.
    [[nodiscard]] static std::vector<Row> ParseCSV(std::string_view text);

    // Doubled quotes become apostrophes; inside quotes, line breaks become "<br>" and commas "<c>",
    // so that splitting at lines and commas leaves quoted cells whole.
    static std::string CleanReturnInCsvTexts(std::string_view text);
    // Undoes the cleaning in one cell: surrounding quotes and every backslash removed, "<br>" back
    // to a line feed, "<c>" back to a comma.
    static std::string DecodeSpecialCharsFromCSV(std::string_view cell);

private:
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
};

} // namespace ostrel
