// A culture: one language in one region, with its English name, its codes and its own way of
// writing numbers, time spans and upper-case text. The game shows every number through the
// culture chosen at start-up, and reads numbers from title and user data through "en-GB".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class Culture
{
public:
    // Every specific culture (a language with a region) the culture library knows, in its own
    // order (alphabetical by identifier: "English" first meets en-001, "English (world)").
    static const std::vector<Culture>& SpecificCultures();

    // The start-up choice: the first name in `englishNames` that contains `languageWord`, else the
    // first that contains "English"; nothing when neither is found. An empty word matches no name,
    // so an unknown system language falls back to English.
    [[nodiscard]] static std::optional<std::size_t> ChooseIndex(std::string_view languageWord,
                                                                std::span<const std::string> englishNames);
    // The same choice over SpecificCultures(); en-GB when the library knows no English at all.
    static Culture Choose(std::string_view languageWord);

    // The specific culture with this tag ("en-GB"; "en_GB" is read the same); nothing when the
    // library does not list it.
    [[nodiscard]] static std::optional<Culture> FromName(std::string_view name);
    // The culture in which title data, user data and prices are written.
    static const Culture& EnGb();

    // The system locale identifier ("fr_FR.UTF-8") from LC_ALL, LC_MESSAGES or LANG, the first
    // that is set; empty when none is.
    static std::string SystemLocaleId();
    // The English name of the language of a locale identifier ("fr_FR.UTF-8" gives "French");
    // empty for "C", "POSIX", malformed identifiers and languages the library does not know.
    static std::string LanguageWord(std::string_view localeId);
    // The upper-case region of a locale identifier ("fr_FR.UTF-8" gives "FR"); empty when it has
    // none or is malformed.
    static std::string RegionCode(std::string_view localeId);

    // Reads a number written with a '.' decimal point: surrounding spaces, a sign and an exponent
    // are accepted. Group separators are refused, so "1,5" written with a decimal comma is never
    // read as fifteen. Nothing for any other text and for values that are not finite.
    [[nodiscard]] static std::optional<double> ParseEnGb(std::string_view text);

    // True for the number patterns FormatNumber understands: "G", "N<k>" and "F<k>" (k from 0 to
    // 15), and custom patterns of '0', '#', ',' and at most one '.' ("0.##", "#,##0", "0.0").
    static bool IsNumberPattern(std::string_view pattern);
    // True for the time-span patterns FormatTimeSpan understands: "d" to "dddddddd", "h", "hh",
    // "m", "mm", "s", "ss", literal characters escaped with '\' or quoted with '\''.
    static bool IsTimeSpanPattern(std::string_view pattern);

    // Tag ("en-GB", "az-Cyrl-AZ").
    const std::string& name() const;
    // "English (United Kingdom)".
    const std::string& englishName() const;
    // Lower-case ISO 639 language code, two letters where the language has them ("en", "fil").
    const std::string& twoLetterLanguage() const;
    // Upper-case ISO 3166 region code or UN M.49 area number ("GB", "001").
    const std::string& regionCode() const;
    const std::string& decimalSeparator() const;

    // Writes `value` with `pattern` (IsNumberPattern must hold) in this culture's symbols,
    // grouping and Latin digits. Halves round away from zero. "0.##" gives at most two decimals
    // without trailing zeros, "N0" a grouped whole number, "G" the general format.
    std::string FormatNumber(double value, std::string_view pattern) const;
    // A whole number with this culture's group separators ("12,345" in en-GB, "12 345" in fr-FR).
    std::string FormatGrouped(std::int64_t value) const;
    // The general format: the shortest digits that read back as the same value, no group
    // separators, this culture's decimal separator; scientific ("1E+15", "1E-05") for exponents
    // from 15 up (7 for a float) or below -4.
    std::string FormatGeneral(double value) const;
    std::string FormatGeneral(float value) const;
    // Writes a span of whole seconds with `pattern` (IsTimeSpanPattern must hold): "hh\:mm\:ss"
    // gives "05:03:09"; hours are those within the day, days are whole days. A negative span is
    // written as its length, without a sign.
    std::string FormatTimeSpan(std::int64_t seconds, std::string_view pattern) const;
    // Upper-cases shown text (UTF-8) by this culture's rules (Turkish dotted i, German sharp s).
    std::string ToUpper(std::string_view text) const;

private:
    struct Impl;

    explicit Culture(std::shared_ptr<const Impl> impl);
    // A culture from the library's own identifier ("en_GB"); it must name a known locale.
    static Culture FromLibraryId(const char* id);

    std::shared_ptr<const Impl> m_impl;
};

} // namespace ostrel
