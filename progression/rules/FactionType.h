// A hero's faction, and the environment a world's fights are set in.
#pragma once

namespace ostrel
{

enum class FactionType
{
    Quetzal = 0,
    Norn = 1,
    Xian = 2,
    Olympus = 3,
    Louxan = 4,
};

} // namespace ostrel
