#include "progression/rules/CsvParser.h"

namespace ostrel
{

namespace
{

// Builds a new text rather than replacing in place (in-place replace trips a false -Wrestrict).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true)
    {
        const std::size_t next = text.find(from, at);
        if (next == std::string_view::npos)
            break;
        out.append(text.substr(at, next - at));
        out.append(to);
        at = next + from.size();
    }
    out.append(text.substr(at));
    return out;
}

} // namespace

std::string CsvParser::CleanReturnInCsvTexts(std::string_view text)
{
    const std::string cleaned = ReplaceAll(text, "\"\"", "'");
    if (cleaned.find('"') == std::string::npos)
        return cleaned;
    std::string out;
    out.reserve(cleaned.size());
    bool inQuotes = false;
    for (std::size_t i = 0; i < cleaned.size(); ++i)
    {
        const char c = cleaned[i];
        if (c == '"')
            inQuotes = !inQuotes;
        if (!inQuotes || (c != '\n' && c != '\r' && c != ','))
        {
            out += c;
            continue;
        }
        if (c == ',')
        {
            out += "<c>";
            continue;
        }
        // A spreadsheet exported on Windows ends the lines inside a cell with CR LF too; each
        // break of either kind must stay in its cell, or the row would be cut in two.
        if (c == '\r' && i + 1 < cleaned.size() && cleaned[i + 1] == '\n')
            ++i;
        out += "<br>";
    }
    return out;
}

std::string CsvParser::DecodeSpecialCharsFromCSV(std::string_view cell)
{
    while (!cell.empty() && cell.front() == '"')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"')
        cell.remove_suffix(1);
    std::string decoded;
    decoded.reserve(cell.size());
    for (char c : cell)
        if (c != '\\')
            decoded += c;
    return ReplaceAll(ReplaceAll(decoded, "<br>", "\n"), "<c>", ",");
}

std::vector<std::string_view> CsvParser::SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c != '\r' && c != '\n')
        {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        const bool pair =
            i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CsvParser::SplitCells(std::string_view line)
{
    // A comma separates cells when an even number of quotes follows it to the end of the line.
    std::size_t quotesAfter = 0;
    for (char c : line)
        quotesAfter += c == '"' ? 1 : 0;
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"')
            --quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0)
        {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::vector<CsvParser::Row> CsvParser::ParseCSV(std::string_view text)
{
    const std::string cleaned = CleanReturnInCsvTexts(text);
    const std::vector<std::string_view> lines = SplitLines(cleaned);
    std::vector<Row> rows;
    if (lines.size() < 2)
        return rows;
    const std::size_t columns = SplitCells(lines.front()).size();
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        Row row;
        for (std::size_t c = 0; c < cells.size() && c < columns; ++c)
            row.push_back(DecodeSpecialCharsFromCSV(cells[c]));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace ostrel
