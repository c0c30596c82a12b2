#include "engine/locale/LocalisationTable.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ostrel
{

namespace
{

constexpr std::size_t kMaxTableBytes = 8 * 1024 * 1024;

bool IsLanguageCode(std::string_view language)
{
    return language.size() >= 2 && language.size() <= 3 &&
           std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Reads one table file; false when it is missing or unreadable as JSON (errors say which).
bool ReadTable(const std::filesystem::path& file, const std::string& path, nlohmann::json& out,
               std::vector<std::string>& errors)
{
    JsonProblems problems;
    auto parsed = JsonText::ReadFile(file, path, problems, kMaxTableBytes);
    problems.AppendLinesTo(errors);
    if (!parsed)
        return false;
    out = std::move(*parsed);
    return true;
}

} // namespace

LocalisationTable LocalisationTable::Load(const std::filesystem::path& contentFolder,
                                          std::string_view language, std::vector<std::string>& errors)
{
    std::string chosen(language);
    if (!IsLanguageCode(chosen) || !Files::Exists(contentFolder / "l10n" / (chosen + ".json")))
    {
        Log::Info("Localisation - no table for language \"" +
                  std::string(IsLanguageCode(chosen) ? chosen : "?") + "\", using \"en\"");
        chosen = "en";
    }
    const std::string path = "l10n/" + chosen + ".json";
    nlohmann::json table;
    if (!ReadTable(contentFolder / "l10n" / (chosen + ".json"), path, table, errors))
        return {};
    return FromJson(table, chosen, path, errors);
}

LocalisationTable LocalisationTable::FromJson(const nlohmann::json& table, std::string language,
                                              const std::string& path, std::vector<std::string>& errors)
{
    LocalisationTable result;
    result.m_language = std::move(language);
    if (!table.is_object())
    {
        errors.push_back(path + ": expected an object from term to text");
        return result;
    }
    for (const auto& [term, text] : table.items())
    {
        // Lookups upper-case the term, so a key with lower-case letters could never be found.
        if (term.empty() || term != ToUpperAscii(term))
        {
            errors.push_back(path + ": " + term + ": a term is written in upper case");
            continue;
        }
        if (!text.is_string())
        {
            errors.push_back(path + ": " + term + ": expected a string");
            continue;
        }
        result.m_terms.emplace(term, text.get<std::string>());
    }
    return result;
}

bool LocalisationTable::Has(std::string_view term) const
{
    return m_terms.find(ToUpperAscii(term)) != m_terms.end();
}

std::string LocalisationTable::Translate(std::string_view term) const
{
    return Translate(term, {});
}

std::string LocalisationTable::Translate(std::string_view term, std::span<const Parameter> parameters) const
{
    const std::string key = ToUpperAscii(term);
    const auto found = m_terms.find(key);
    if (found == m_terms.end())
    {
        if (m_reportedMissing.insert(key).second)
            Log::Warning("Localisation - missing term \"" + key + "\" in \"" + m_language + "\"");
        return key;
    }
    return ApplyParameters(found->second, parameters);
}

std::string LocalisationTable::ToUpperAscii(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

std::string LocalisationTable::ApplyParameters(std::string_view text, std::span<const Parameter> parameters)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto parameter = std::find_if(parameters.begin(), parameters.end(),
                                            [&](const Parameter& p) { return p.name == name; });
        out.append(text.substr(i, open - i));
        if (parameter != parameters.end())
        {
            out += parameter->value;
            i = close + 1;
        }
        else
        {
            // Not ours: keep the brace and look for a parameter after it.
            out.push_back('{');
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}

} // namespace ostrel
