/*
 * Formats numbers, time spans and upper-case text for a locale through ICU, and picks locales by
 * name, language word or system identifier. FromLibraryId gathers a locale's names, symbols and
 * formatters into one Impl that copies of the Culture share, and FormatNumber adds a formatter to
 * it on a pattern's first use. Each kind of pattern has one parser, used both by its check and by
 * its formatting method, which requires a pattern that parses. The general format is laid out by
 * hand from shortest round-trip digits, and also stands in when ICU fails to format a double.
 */
#include "engine/locale/Culture.h"

#include "engine/io/Assert.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace ostrel
{

namespace
{

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// A plain range test, so the C locale has no say and the bytes of a non-ASCII UTF-8 character
// never match.
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What a number pattern asks for, in the terms the formatter takes.
struct NumberPattern
{
    // When set, FormatNumber goes straight to FormatGeneral and the other fields are not used.
    bool general = false;
    bool grouped = false;
    // Whole digits are zero-filled up to this many: with 3, the value 7 is written "007".
    int minInteger = 1;
    int minFraction = 0;
    int maxFraction = 0;
};

// Reads the count after 'N' or 'F'. None given means 0 decimals, so "N" equals "N0"; trailing
// characters or a count above 15 refuse the pattern.
std::optional<int> ReadDecimals(std::string_view digits)
{
    if (digits.empty())
        return 0;
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count < 0 || count > 15)
        return std::nullopt;
    return count;
}

// Accepts "G" alone, 'N' or 'F' with an optional decimal count, or a custom run of placeholders.
// "G5" has no branch of its own, so it reaches the custom loop and is refused at the 'G'.
std::optional<NumberPattern> ParseNumberPattern(std::string_view pattern)
{
    NumberPattern parsed;
    if (pattern == "G" || pattern == "g")
    {
        parsed.general = true;
        return parsed;
    }
    if (!pattern.empty() &&
        (pattern[0] == 'N' || pattern[0] == 'n' || pattern[0] == 'F' || pattern[0] == 'f'))
    {
        const auto decimals = ReadDecimals(pattern.substr(1));
        if (!decimals)
            return std::nullopt;
        parsed.grouped = pattern[0] == 'N' || pattern[0] == 'n';
        // Equal limits fix the number of decimals, so "F2" writes 1.5 with two of them, as "1.50"
        // in en-GB.
        parsed.minFraction = parsed.maxFraction = *decimals;
        return parsed;
    }

    // Custom patterns: '0' is a digit always written, '#' one written when needed, ',' between
    // whole-part placeholders asks for grouping. A ',' right before the point would scale the
    // value by a thousand elsewhere; we refuse it rather than guess.
    parsed.minInteger = 0;
    bool seenPoint = false;
    bool seenPlaceholder = false;
    // As an example, "#,##0.0#" sets grouped at the comma, then ends with minInteger 1,
    // minFraction 1 and maxFraction 2, so en-GB writes 1234.5 as "1,234.5".
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (c == '0' || c == '#')
        {
            seenPlaceholder = true;
            if (!seenPoint && c == '0')
                ++parsed.minInteger;
            if (seenPoint)
            {
                // After the point, a '#' raises only maxFraction, so the two counts differ from
                // then on. A later '0' would ask for a fixed digit behind an optional one, and
                // "0.#0" is therefore refused.
                if (c == '0' && parsed.maxFraction != parsed.minFraction)
                    return std::nullopt;
                parsed.minFraction += c == '0' ? 1 : 0;
                ++parsed.maxFraction;
            }
        }
        else if (c == ',')
        {
            // "0,0" passes, while ",0", "0," and "0.0,0" do not.
            const bool betweenPlaceholders = !seenPoint && seenPlaceholder && i + 1 < pattern.size() &&
                                             (pattern[i + 1] == '0' || pattern[i + 1] == '#');
            if (!betweenPlaceholders)
                return std::nullopt;
            parsed.grouped = true;
        }
        else if (c == '.' && !seenPoint)
        {
            seenPoint = true;
        }
        else
        {
            return std::nullopt;
        }
    }
    // An empty pattern and a lone "." get through the loop and are refused here for want of a
    // placeholder.
    if (!seenPlaceholder || parsed.maxFraction > 15 || parsed.minInteger > 30)
        return std::nullopt;
    return parsed;
}

// One element of a time-span pattern: a run of one field letter, or literal text.
struct SpanToken
{
    char field = 0; // 'd', 'h', 'm', 's', or 0 for literal text
    int width = 0;
    std::string literal;
};

// Splits a pattern into fields and literals in writing order: "hh\:mm" becomes 'h' of width 2, the
// literal ":", and 'm' of width 2. An empty pattern is refused.
std::optional<std::vector<SpanToken>> ParseSpanPattern(std::string_view pattern)
{
    std::vector<SpanToken> tokens;
    for (std::size_t i = 0; i < pattern.size();)
    {
        const char c = pattern[i];
        if (c == 'd' || c == 'h' || c == 'm' || c == 's')
        {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            // The run has already taken in every repeat of the letter, so "hhh" is refused whole
            // rather than read as "hh" and "h". Hours, minutes and seconds stay below 60 when
            // formatted and never need more than two digits; days have no such bound.
            if ((c == 'd' && run > 8) || (c != 'd' && run > 2))
                return std::nullopt;
            tokens.push_back({c, static_cast<int>(run), {}});
            i += run;
        }
        else if (c == '\\')
        {
            if (i + 1 >= pattern.size())
                return std::nullopt;
            tokens.push_back({0, 0, std::string(1, pattern[i + 1])});
            i += 2;
        }
        else if (c == '\'' || c == '"')
        {
            // The literal ends at the next quote of the same kind, so the other kind may stand
            // inside it. A backslash between quotes is ordinary text.
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            tokens.push_back({0, 0, std::string(pattern.substr(i + 1, close - i - 1))});
            i = close + 1;
        }
        else
        {
            // Separators must be escaped or quoted: the bare colon in "hh:mm" ends up here.
            return std::nullopt;
        }
    }
    if (tokens.empty())
        return std::nullopt;
    return tokens;
}

// The width is a minimum and digits are never cut: 7 at width 2 gives "07", and 123 stays "123".
std::string PadNumber(std::uint64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// The part of a locale identifier before its code set or modifier ("fr_FR" of "fr_FR.UTF-8@euro"),
// split at '_' and '-'; nothing when it holds anything but letters and digits.
std::optional<std::vector<std::string>> SplitLocaleId(std::string_view localeId)
{
    // With neither mark present this is npos, and substr then keeps the whole identifier.
    const std::size_t end = localeId.find_first_of(".@");
    const std::string_view core = localeId.substr(0, end);
    std::vector<std::string> parts;
    std::string part;
    for (const char c : core)
    {
        if (c == '_' || c == '-')
        {
            // Refuses a leading or doubled separator, as in "_FR" or "fr__FR"; the test after the
            // loop does the same for a trailing one.
            if (part.empty())
                return std::nullopt;
            parts.push_back(std::move(part));
            // A moved-from string holds an unspecified value, so it is emptied before the next
            // part is collected.
            part.clear();
        }
        else if (IsAsciiLetter(c) || IsAsciiDigit(c))
        {
            part.push_back(c);
        }
        else
        {
            return std::nullopt;
        }
    }
    if (part.empty())
        return std::nullopt;
    parts.push_back(std::move(part));
    const std::string& language = parts.front();
    // A language code has two or three letters, which rules out "C" and "POSIX", the system
    // identifiers that name no language.
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), IsAsciiLetter))
        return std::nullopt;
    return parts;
}

} // namespace

// The data behind a Culture, which holds it through a pointer to const. Everything is settled once
// FromLibraryId returns except byPattern, which is mutable so that the const FormatNumber can fill
// it.
struct Culture::Impl
{
    icu::Locale locale;
    // Digits stay Latin whatever the culture's default numbering: the game's fonts and its
    // general format (written here, not by the library) both use them.
    icu::Locale numberLocale;
    std::string name;
    std::string englishName;
    std::string language;
    std::string region;
    // What a culture whose symbols the library cannot give writes. Initialised here rather than
    // assigned when the library fails: GCC 12 reports a false overlap for those assignments in
    // optimised builds.
    std::string decimalSeparator = ".";
    std::string minusSign = "-";
    std::string nanSymbol = "NaN";
    std::string infinitySymbol = "\xE2\x88\x9E";
    icu::number::LocalizedNumberFormatter grouped;
    // Formatters by pattern, built on first use; the game formats from its main thread only.
    mutable std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> byPattern;
};

Culture::Culture(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

// Takes an identifier in ICU's own form, such as "en_GB". Only a bogus locale breaks the
// precondition; if the language tag or the symbols cannot be had, fallback values remain and the
// Culture is still usable.
Culture Culture::FromLibraryId(const char* id)
{
    auto impl = std::make_shared<Impl>();
    impl->locale = icu::Locale(id);
    OSTREL_REQUIRE(!impl->locale.isBogus(), "unknown locale identifier");
    impl->numberLocale = impl->locale;
    // ICU functions do nothing when handed a status that already holds a failure, so it is reset
    // before each independent step below. Otherwise one failure would carry over into the next.
    UErrorCode status = U_ZERO_ERROR;
    // Set on numberLocale alone: name and englishName are derived from locale, where the extra
    // keyword would show up in both.
    impl->numberLocale.setKeywordValue("numbers", "latn", status);

    icu::UnicodeString display;
    impl->locale.getDisplayName(icu::Locale::getEnglish(), display);
    impl->englishName = ToUtf8(display);
    status = U_ZERO_ERROR;
    impl->name = impl->locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status))
        impl->name = id;
    impl->language = impl->locale.getLanguage();
    impl->region = impl->locale.getCountry();

    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(impl->numberLocale, status);
    if (U_SUCCESS(status))
    {
        impl->decimalSeparator =
            ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        impl->minusSign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
        impl->nanSymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
        impl->infinitySymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
    }
    // Only whole numbers pass through this formatter. Automatic grouping leaves the group sizes,
    // and whether short numbers are grouped at all, to the locale's data.
    impl->grouped = icu::number::NumberFormatter::withLocale(impl->numberLocale)
                        .precision(icu::number::Precision::integer())
                        .grouping(UNUM_GROUPING_AUTO);
    return Culture(std::move(impl));
}

// The list is built on the first call and kept, so that call pays for setting up every regional
// locale ICU offers. The returned reference stays valid afterwards.
const std::vector<Culture>& Culture::SpecificCultures()
{
    static const std::vector<Culture> cultures = []
    {
        std::vector<Culture> list;
        int32_t count = 0;
        const icu::Locale* available = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i)
        {
            // Locales without a country, such as plain "fr", are left out, so Choose and FromName
            // can only pick regional ones from this list.
            if (*available[i].getCountry() != '\0')
                list.push_back(FromLibraryId(available[i].getName()));
        }
        return list;
    }();
    return cultures;
}

// Returns the first name that contains the word, so the order of the names decides between several
// matches. The comparison is case-sensitive: "French" is found in "French (France)", but "french"
// is not.
std::optional<std::size_t> Culture::ChooseIndex(std::string_view languageWord,
                                                std::span<const std::string> englishNames)
{
    const auto firstContaining = [&](std::string_view word) -> std::optional<std::size_t>
    {
        // Searching for an empty word would succeed at the start of the first name and pick it by
        // accident.
        if (word.empty())
            return std::nullopt;
        for (std::size_t i = 0; i < englishNames.size(); ++i)
        {
            if (englishNames[i].find(word) != std::string::npos)
                return i;
        }
        return std::nullopt;
    };
    if (const auto found = firstContaining(languageWord))
        return found;
    return firstContaining("English");
}

// Tries the word, then "English", and uses EnGb only when neither occurs in any name.
Culture Culture::Choose(std::string_view languageWord)
{
    const auto& cultures = SpecificCultures();
    std::vector<std::string> names;
    names.reserve(cultures.size());
    // Names are added in list order, so an index into them is also an index into cultures.
    for (const auto& culture : cultures)
        names.push_back(culture.englishName());
    if (const auto index = ChooseIndex(languageWord, names))
        return cultures[*index];
    return EnGb();
}

// Accepts either separator but otherwise needs the exact tag, case included: "en_GB" is compared
// as "en-GB", while "en-gb" and a bare "en" match nothing.
std::optional<Culture> Culture::FromName(std::string_view name)
{
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    for (const auto& culture : SpecificCultures())
    {
        if (culture.name() == tag)
            return culture;
    }
    return std::nullopt;
}

// Built once on first use, so the reference can be kept.
const Culture& Culture::EnGb()
{
    static const Culture culture = FromLibraryId("en_GB");
    return culture;
}

// Follows the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable set
// to nothing counts as unset, and the value is returned raw, code set included.
std::string Culture::SystemLocaleId()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// Gives the English name of the identifier's language: "fr_FR.UTF-8" yields "French". An
// identifier that does not split, or a language ICU cannot name, yields an empty string.
std::string Culture::LanguageWord(std::string_view localeId)
{
    const auto parts = SplitLocaleId(localeId);
    if (!parts)
        return {};
    std::string code = parts->front();
    // Lower case is also what lets the echo test below recognise a code that was given in
    // capitals.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    icu::UnicodeString display;
    icu::Locale(code.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string word = ToUtf8(display);
    // The library echoes the code back for a language it has no name for.
    if (word.empty() || word == code)
        return {};
    return word;
}

std::string Culture::RegionCode(std::string_view localeId)
{
    const auto parts = SplitLocaleId(localeId);
    if (!parts)
        return {};
    // Starts after the language, so the "fr" in "fr_FR" is never taken for a region. Only two
    // letters or three digits qualify: "zh_Hant_TW" skips the script and gives "TW", and "es_419"
    // gives "419".
    for (std::size_t i = 1; i < parts->size(); ++i)
    {
        std::string part = (*parts)[i];
        const bool letters = part.size() == 2 && std::all_of(part.begin(), part.end(), IsAsciiLetter);
        const bool area = part.size() == 3 && std::all_of(part.begin(), part.end(), IsAsciiDigit);
        if (letters || area)
        {
            std::transform(part.begin(), part.end(), part.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
            return part;
        }
    }
    return {};
}

// Checks the grammar while copying the number into the form from_chars takes: "+1.5E3" becomes
// "1.5e3" and reads as 1500. There is no grouping, so "1,234" stops at the comma and is refused,
// as are hex, "inf" and "nan".
std::optional<double> Culture::ParseEnGb(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);

    std::string cleaned;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        if (text[i] == '-')
            cleaned.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i)
    {
        if (IsAsciiDigit(text[i]))
        {
            cleaned.push_back(text[i]);
            digits = true;
        }
        else
        {
            break;
        }
    }
    if (i < text.size() && text[i] == '.')
    {
        cleaned.push_back('.');
        for (++i; i < text.size() && IsAsciiDigit(text[i]); ++i)
        {
            cleaned.push_back(text[i]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "", "-" and "."
    // do not.
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        cleaned.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            cleaned.push_back(text[i++]);
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
            cleaned.push_back(text[i]);
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0.0;
    const auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    // A grammatical number can still be too large for a double, as "1e400" is; from_chars reports
    // that as an error.
    if (error != std::errc() || end != cleaned.data() + cleaned.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Runs the same parser as FormatNumber, so a pattern accepted here meets that method's
// requirement.
bool Culture::IsNumberPattern(std::string_view pattern)
{
    return ParseNumberPattern(pattern).has_value();
}

bool Culture::IsTimeSpanPattern(std::string_view pattern)
{
    return ParseSpanPattern(pattern).has_value();
}

const std::string& Culture::name() const
{
    return m_impl->name;
}

const std::string& Culture::englishName() const
{
    return m_impl->englishName;
}

const std::string& Culture::twoLetterLanguage() const
{
    return m_impl->language;
}

const std::string& Culture::regionCode() const
{
    return m_impl->region;
}

const std::string& Culture::decimalSeparator() const
{
    return m_impl->decimalSeparator;
}

// An unparsable pattern is a caller's error, not a formatting result, so patterns that come from
// data need IsNumberPattern first.
std::string Culture::FormatNumber(double value, std::string_view pattern) const
{
    const auto parsed = ParseNumberPattern(pattern);
    OSTREL_REQUIRE(parsed.has_value(), "number pattern not understood (check it with IsNumberPattern)");
    if (parsed->general)
        return FormatGeneral(value);

    // The map's transparent comparison finds the entry from the view itself; a string is made only
    // when a new pattern is stored. Entries are never removed, so the map grows with the number of
    // distinct patterns.
    auto cached = m_impl->byPattern.find(pattern);
    if (cached == m_impl->byPattern.end())
    {
        // Ties round away from zero, where ICU's default would go to the even digit: in en-GB,
        // 0.125 with "0.00" gives "0.13" rather than "0.12".
        auto formatter =
            icu::number::NumberFormatter::withLocale(m_impl->numberLocale)
                .precision(icu::number::Precision::minMaxFraction(parsed->minFraction, parsed->maxFraction))
                .integerWidth(icu::number::IntegerWidth::zeroFillTo(parsed->minInteger))
                .grouping(parsed->grouped ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
                .roundingMode(UNUM_ROUND_HALFUP);
        cached = m_impl->byPattern.emplace(std::string(pattern), std::move(formatter)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = cached->second.formatDouble(value, status);
    icu::UnicodeString text = formatted.toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : FormatGeneral(value);
}

// Goes through formatInt rather than a double, so values beyond 2^53 keep all their digits. If ICU
// fails, the plain ungrouped digits are returned.
std::string Culture::FormatGrouped(std::int64_t value) const
{
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = m_impl->grouped.formatInt(value, status);
    icu::UnicodeString text = formatted.toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(value);
}

namespace
{

// Writes the shortest scientific digits of a finite value in the general format.
std::string GeneralFromScientific(std::string_view scientific, int scientificFrom,
                                  const std::string& separator, const std::string& minus)
{
    std::string out;
    if (scientific.front() == '-')
    {
        out += minus;
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    std::string digits;
    // Without the point, the digits and the exponent hold the whole value: "1.25e+01" leaves "125"
    // and 1.
    for (const char c : scientific.substr(0, e))
    {
        if (c != '.')
            digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    // from_chars accepts a '-' but not a '+', so only the plus is stepped over.
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);

    // With scientificFrom 15, 1e14 is still written out in full and 1e15 becomes "1E+15". At the
    // small end 0.0001 stays plain and 0.00001 becomes "1E-05", the exponent being padded to two
    // digits.
    if (exponent >= scientificFrom || exponent < -4)
    {
        out += digits.front();
        if (digits.size() > 1)
            out += separator + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += PadNumber(static_cast<std::uint64_t>(std::abs(exponent)), 2);
        return out;
    }
    if (exponent < 0)
    {
        // The zeros after the separator number one less than the exponent's size: 0.0025 has
        // digits "25" and exponent -3, so two zeros precede them.
        out += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // Too few digits to reach the units place are filled up with zeros: 1500 has digits "15" and
    // exponent 3, so two zeros follow. The line after this one splits longer runs: "125" with
    // exponent 1 becomes "12", the separator and "5".
    if (digits.size() <= wholeDigits)
        return out + digits + std::string(wholeDigits - digits.size(), '0');
    return out + digits.substr(0, wholeDigits) + separator + digits.substr(wholeDigits);
}

// Kept a template so that to_chars sees the caller's own type: 0.1f gives the digit "1", whereas
// the same value widened to double would give a long tail. NaN, infinities and zero are settled
// first, so only finite non-zero values are laid out.
template <class T>
std::string FormatGeneralOf(T value, int scientificFrom, const std::string& separator,
                            const std::string& minus, const std::string& nan, const std::string& infinity)
{
    if (std::isnan(value))
        return nan;
    if (std::isinf(value))
        return value < 0 ? minus + infinity : infinity;
    // Negative zero keeps its sign, which a comparison with 0 alone would lose.
    if (value == 0)
        return std::signbit(value) ? minus + "0" : "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return GeneralFromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
                                 scientificFrom, separator, minus);
}

} // namespace

std::string Culture::FormatGeneral(double value) const
{
    return FormatGeneralOf(value, 15, m_impl->decimalSeparator, m_impl->minusSign, m_impl->nanSymbol,
                           m_impl->infinitySymbol);
}

// Turns to the exponent form sooner than the double overload: 1234567 is written in full, and 1e7
// becomes "1E+07".
std::string Culture::FormatGeneral(float value) const
{
    return FormatGeneralOf(value, 7, m_impl->decimalSeparator, m_impl->minusSign, m_impl->nanSymbol,
                           m_impl->infinitySymbol);
}

// Writes the span's length without a sign, so -90 and 90 seconds give the same text; a caller that
// needs the direction must add it. For 93784 seconds the fields are 1 day, 2 hours, 3 minutes and
// 4 seconds.
std::string Culture::FormatTimeSpan(std::int64_t seconds, std::string_view pattern) const
{
    const auto tokens = ParseSpanPattern(pattern);
    OSTREL_REQUIRE(tokens.has_value(), "time-span pattern not understood (check it with IsTimeSpanPattern)");
    // The length in unsigned arithmetic, so the most negative span has one too.
    const std::uint64_t length =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    std::string out;
    for (const auto& token : *tokens)
    {
        switch (token.field)
        {
        case 'd':
            out += PadNumber(length / 86400, token.width);
            break;
        case 'h':
            // Hours wrap at 24 whether or not the pattern has a day field: 90000 seconds with "hh"
            // gives "01".
            out += PadNumber(length / 3600 % 24, token.width);
            break;
        case 'm':
            out += PadNumber(length / 60 % 60, token.width);
            break;
        case 's':
            out += PadNumber(length % 60, token.width);
            break;
        default:
            out += token.literal;
            break;
        }
    }
    return out;
}

std::string Culture::ToUpper(std::string_view text) const
{
    // StringPiece takes a 32-bit length, so a longer text would be misread by the cast below.
    OSTREL_REQUIRE(text.size() <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()),
                   "text too long to upper-case");
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Case rules come from the culture's own locale: in Turkish "i" becomes a dotted capital. The
    // result can also be longer than the input, since "ß" becomes "SS".
    return ToUtf8(unicode.toUpper(m_impl->locale));
}

} // namespace ostrel
