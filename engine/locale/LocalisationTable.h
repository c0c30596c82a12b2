// The shown texts of one language, looked up by term ("LOADING", "HERO/KOPS_TITLE"), with named
// parameters written "{NUMBER}" in the texts. One table per language: content/l10n/<lang>.json,
// a JSON object from term to text.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class LocalisationTable
{
public:
    struct Parameter
    {
        std::string name;  // as written between the braces, letter case included ("count")
        std::string value; // put in as it stands; never read for further parameters
    };

    // Reads "<contentFolder>/l10n/<language>.json". `language` is a culture's lower-case language
    // code; one that is not two or three letters, or has no table, gives the English table
    // instead (with an info line). Every problem is appended to `errors` with its path
    // ("l10n/en.json: HERO/X: expected a string") and the table keeps the terms that were sound.
    [[nodiscard]] static LocalisationTable Load(const std::filesystem::path& contentFolder,
                                                std::string_view language, std::vector<std::string>& errors);
    // Reads one table from parsed JSON; `path` names it in errors.
    [[nodiscard]] static LocalisationTable FromJson(const nlohmann::json& table, std::string language,
                                                    const std::string& path,
                                                    std::vector<std::string>& errors);

    LocalisationTable() = default;

    // The language whose table this is ("en"); empty for an empty table.
    const std::string& language() const { return m_language; }
    std::size_t size() const { return m_terms.size(); }
    bool Has(std::string_view term) const;

    // The text of `term` (ASCII upper-cased first), with each "{name}" of the given parameters
    // replaced. A term the table lacks gives the term itself, and a warning line the first time.
    std::string Translate(std::string_view term) const;
    std::string Translate(std::string_view term, std::span<const Parameter> parameters) const;

    // ASCII-only upper-casing, for building term keys from ids; shown text is upper-cased by the
    // culture (Culture::ToUpper).
    static std::string ToUpperAscii(std::string_view text);
    // Replaces each "{name}" of `text` whose name is among the parameters; other braces stay.
    static std::string ApplyParameters(std::string_view text, std::span<const Parameter> parameters);

private:
    std::string m_language;
    std::map<std::string, std::string, std::less<>> m_terms;
    // Terms already reported missing, so a text redrawn every frame logs once.
    mutable std::set<std::string, std::less<>> m_reportedMissing;
};

} // namespace ostrel
