// What a catalog, title-data or content reader found wrong, as lines for the caller to log: the
// readers here know no log of their own (the backend stand-in links them too). It is the load's
// JsonProblems, so the member readers report into it directly.
#pragma once

#include "engine/json/JsonProblems.h"

#include <string>
#include <vector>

namespace ostrel
{

class CatalogReport : public JsonProblems
{
public:
    struct Message
    {
        using Level = JsonProblem::Level;

        Level level = Level::Error;
        std::string text;
    };

    using JsonProblems::Error;
    using JsonProblems::Warning;
    // A line that names its place itself ("character 3: no class tag").
    void Warning(std::string text) { JsonProblems::Warning({}, std::move(text)); }
    void Error(std::string text) { JsonProblems::Error({}, std::move(text)); }

    // Every problem as its level and line, in the order found.
    std::vector<Message> messages() const;
};

} // namespace ostrel
