// Readable C++ type names for log lines, error texts and the objects the framework creates.
#pragma once

#include <string>
#include <typeindex>

namespace ostrel
{

// The type's name without its namespaces ("CampaignPanel" for ostrel::CampaignPanel); the
// compiler's raw name when it cannot be demangled.
std::string TypeName(std::type_index type);

} // namespace ostrel
