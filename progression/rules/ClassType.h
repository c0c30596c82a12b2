// A fighter's class; All only filters lists and has no row in the class table.
#pragma once

namespace ostrel
{

enum class ClassType
{
    All = -1,
    Warrior = 0,
    Tank = 1,
    Ranger = 2,
    Assassin = 3,
    Mage = 4,
    Support = 5,
    Boss = 6,
};

} // namespace ostrel
