// Sorting layers by name, in drawing rank: "Default" (rank 0) and "UI" (rank 1) always exist;
// the game may append more. A renderer's layer name turns into its rank when it draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class SortingLayers
{
public:
    // Appends a layer drawn above every existing one and returns its rank; a name already
    // there keeps its rank.
    static int Register(std::string_view name);
    // The rank of a layer; an unknown name ranks as "Default" (0), with a warning the first
    // time that name is seen.
    static int Rank(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& names();
};

} // namespace ostrel
