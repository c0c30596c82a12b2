// A fight set-up record for balancing: which heroes stand in each team and at what level. The
// game never reads it; balancing tools fill and use it. Its hero numbering is its own: never
// convert it to another hero list by number.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class IllegalCombaSetter : public Component
{
public:
    enum class Heroes : std::int32_t
    {
        none = 0,
        Kops,
        Wei,
        Theos,
        Wilhem,
        Meng,
        Ren,
        Brutos,
        Kaldir,
        Kimali,
        Sahator,
        Elyph,
        Izael,
        Psilo,
        Neit,
        Wadjet,
        Asteria,
        Damian,
        Ahmes,
        Edda,
        Ocelotl,
        Dani,
        Froxi,
        Yangshuo,
        Zhang,
        Runar,
        Norahc,
        Gao,
        Yola,
        Lyra,
        Caduceus,
        Ssakh,
        Aponi = 32,
        Warrior = 33,
        Tank,
        Ranger,
        Assassin,
        Mage,
        Support = 38,
        MonsterBird = 39,
        MonsterCrab,
        MonsterGolem,
        MonsterSlime,
        MonsterToad,
        MonsterWolf = 44,
    };

    bool loadHeroes = false;
    bool loadHeroesAndSetValues = false;
    Heroes playerHero1 = Heroes::none;
    Heroes playerHero2 = Heroes::none;
    Heroes playerHero3 = Heroes::none;
    Heroes playerHero4 = Heroes::none;
    Heroes playerHero5 = Heroes::none;
    Heroes enemyHero1 = Heroes::none;
    Heroes enemyHero2 = Heroes::none;
    Heroes enemyHero3 = Heroes::none;
    Heroes enemyHero4 = Heroes::none;
    Heroes enemyHero5 = Heroes::none;
    bool setCustomLevelForTeam = false;
    std::int32_t playerTeamLevel = 1;
    std::int32_t enemyTeamLevel = 1;
    bool resetEveryHeroLevelToOne = false;
    bool getValuesForAllHeroesFromSheet = false;
    bool getValuesForSelectedHeroesFromSheet = false;
    bool resetBothTeamToNone = false;
    bool resetTeamAToNone = false;
    bool resetTeamBToNone = false;
    bool swapTeam = false;
    Ref<Object> parentOfPlayerHeroes;
    Ref<Object> parentOfEnemyHeroes;
    // The balancing spreadsheet's address: a setting of the tool, empty until configured.
    std::string url;
};

static_assert(static_cast<int>(IllegalCombaSetter::Heroes::Aponi) == 32 &&
                  static_cast<int>(IllegalCombaSetter::Heroes::MonsterWolf) == 44,
              "the set-up record's hero numbers are fixed");

} // namespace ostrel
