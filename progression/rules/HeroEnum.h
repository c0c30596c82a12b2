// The numbered ids of heroes and enemy kinds that level records store; an enumerator's name is the
// hero's or monster's catalog id. The numbers have gaps and never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrel
{

struct HeroEnum
{
    enum class Heroes : std::int32_t
    {
        none = 0,
        Kops = 1,
        Wei = 2,
        Theos = 3,
        Wilhem = 4,
        Brutos = 7,
        Kaldir = 8,
        Kimali = 9,
        Elyph = 11,
        Izael = 12,
        Psilo = 13,
        Neit = 14,
        Wadjet = 15,
        Damian = 17,
        Ahmes = 18,
        Edda = 19,
        Ocelotl = 20,
        Yangshuo = 23,
        Zhang = 24,
        Norahc = 26,
        Gao = 27,
        Yola = 28,
        Lyra = 29,
        Caduceus = 30,
        Ssakh = 31,
        MonsterBird = 33,
        MonsterCrab = 34,
        MonsterGolem = 35,
        MonsterSlime = 36,
        MonsterToad = 37,
        MonsterWolf = 38,
    };

    // The catalog id of a numbered enumerator ("none" for 0), or empty for a number in a gap.
    static std::string_view Id(Heroes hero);
    // The enumerator a catalog id names, exactly as written.
    [[nodiscard]] static std::optional<Heroes> FromId(std::string_view id);
    // True when the number is one of the enumerators above.
    static bool IsNamed(std::int32_t value);
};

} // namespace ostrel
