// The enum names that catalog tags and title-data records carry: exact, case-sensitive matches of
// the C++ enumerator names. A name that matches nothing gives nothing; callers choose the fallback.
#pragma once

#include "progression/rules/ClassType.h"
#include "progression/rules/RarityType.h"

#include <optional>
#include <string_view>

namespace ostrel
{

class CatalogNames
{
public:
    [[nodiscard]] static std::optional<RarityType> Rarity(std::string_view name);
    [[nodiscard]] static std::optional<ClassType> Class(std::string_view name);
};

} // namespace ostrel
