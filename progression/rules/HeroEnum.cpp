#include "progression/rules/HeroEnum.h"

#include <array>
#include <utility>

namespace ostrel
{

namespace
{

using Heroes = HeroEnum::Heroes;

constexpr std::array<std::pair<std::string_view, Heroes>, 31> kHeroes{{
    {"none", Heroes::none},
    {"Kops", Heroes::Kops},
    {"Wei", Heroes::Wei},
    {"Theos", Heroes::Theos},
    {"Wilhem", Heroes::Wilhem},
    {"Brutos", Heroes::Brutos},
    {"Kaldir", Heroes::Kaldir},
    {"Kimali", Heroes::Kimali},
    {"Elyph", Heroes::Elyph},
    {"Izael", Heroes::Izael},
    {"Psilo", Heroes::Psilo},
    {"Neit", Heroes::Neit},
    {"Wadjet", Heroes::Wadjet},
    {"Damian", Heroes::Damian},
    {"Ahmes", Heroes::Ahmes},
    {"Edda", Heroes::Edda},
    {"Ocelotl", Heroes::Ocelotl},
    {"Yangshuo", Heroes::Yangshuo},
    {"Zhang", Heroes::Zhang},
    {"Norahc", Heroes::Norahc},
    {"Gao", Heroes::Gao},
    {"Yola", Heroes::Yola},
    {"Lyra", Heroes::Lyra},
    {"Caduceus", Heroes::Caduceus},
    {"Ssakh", Heroes::Ssakh},
    {"MonsterBird", Heroes::MonsterBird},
    {"MonsterCrab", Heroes::MonsterCrab},
    {"MonsterGolem", Heroes::MonsterGolem},
    {"MonsterSlime", Heroes::MonsterSlime},
    {"MonsterToad", Heroes::MonsterToad},
    {"MonsterWolf", Heroes::MonsterWolf},
}};

} // namespace

std::string_view HeroEnum::Id(Heroes hero)
{
    for (const auto& [id, value] : kHeroes)
        if (value == hero)
            return id;
    return {};
}

std::optional<HeroEnum::Heroes> HeroEnum::FromId(std::string_view id)
{
    for (const auto& [text, value] : kHeroes)
        if (text == id)
            return value;
    return std::nullopt;
}

bool HeroEnum::IsNamed(std::int32_t value)
{
    return !Id(static_cast<Heroes>(value)).empty();
}

} // namespace ostrel
