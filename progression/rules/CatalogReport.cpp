#include "progression/rules/CatalogReport.h"

namespace ostrel
{

std::vector<CatalogReport::Message> CatalogReport::messages() const
{
    std::vector<Message> lines;
    lines.reserve(problems().size());
    for (const JsonProblem& problem : problems())
        lines.push_back({problem.level, problem.Line()});
    return lines;
}

} // namespace ostrel
