// The one table of JSON names for an enum whose values run without gaps from a first to a last
// enumerator. Its size is checked against the enum when the table is built, so a value added to
// the enum cannot be left without its name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ostrel
{

template <class Enum, std::size_t N>
class JsonEnumNames
{
public:
    constexpr JsonEnumNames(Enum first, const std::array<std::string_view, N>& names)
        : m_first(static_cast<std::int64_t>(first)), m_names(names)
    {
    }

    // The enumerator written as `name`, or nothing for a name outside the table.
    constexpr std::optional<Enum> Find(std::string_view name) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (m_names[i] == name)
                return static_cast<Enum>(m_first + static_cast<std::int64_t>(i));
        return std::nullopt;
    }
    // The enumerator numbered `number`, or nothing outside [first, last].
    constexpr std::optional<Enum> FromNumber(std::int64_t number) const
    {
        if (number < m_first || number >= m_first + static_cast<std::int64_t>(N))
            return std::nullopt;
        return static_cast<Enum>(number);
    }
    // The name of `value`, which must lie in the table's range (empty otherwise).
    constexpr std::string_view Name(Enum value) const
    {
        const std::int64_t index = static_cast<std::int64_t>(value) - m_first;
        return index >= 0 && index < static_cast<std::int64_t>(N) ? m_names[static_cast<std::size_t>(index)]
                                                                  : std::string_view();
    }
    constexpr std::int64_t first() const { return m_first; }
    constexpr std::int64_t last() const { return m_first + static_cast<std::int64_t>(N) - 1; }
    constexpr const std::array<std::string_view, N>& names() const { return m_names; }
    // "A, B, C", for error texts.
    std::string List() const
    {
        std::string list;
        for (const std::string_view name : m_names)
            list += (list.empty() ? "" : ", ") + std::string(name);
        return list;
    }

private:
    std::int64_t m_first;
    std::array<std::string_view, N> m_names;
};

// The names of an enum from `First` to `Last`, one per enumerator in order:
// `constexpr auto kSideNames = JsonEnumNamesFrom<Side::Enemy, Side::Ally>({"Enemy", "Ally"});`
template <auto First, auto Last, std::size_t N>
constexpr JsonEnumNames<decltype(First), N> JsonEnumNamesFrom(const std::string_view (&names)[N])
{
    static_assert(std::is_same_v<decltype(First), decltype(Last)>, "both ends belong to one enum");
    static_assert(static_cast<std::int64_t>(Last) - static_cast<std::int64_t>(First) + 1 ==
                      static_cast<std::int64_t>(N),
                  "one name per enumerator from the first to the last");
    std::array<std::string_view, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = names[i];
    return JsonEnumNames<decltype(First), N>(First, table);
}

// The names of an enum whose first enumerator is 0, up to `Last`.
template <auto Last, std::size_t N>
constexpr JsonEnumNames<decltype(Last), N> JsonEnumNamesTo(const std::string_view (&names)[N])
{
    return JsonEnumNamesFrom<static_cast<decltype(Last)>(0), Last>(names);
}

} // namespace ostrel
