// The problems one load found in its JSON, each with its level and the JSON path it concerns. A
// loader collects every problem of a whole load in one report; its caller logs or refuses them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

struct JsonProblem
{
    enum class Level
    {
        Warning,
        Error,
    };

    Level level = Level::Error;
    std::string path; ///< where in the document ("config.ads.banner", "character 3 \"energy\"")
    std::string text; ///< what was wrong ("expected one of None, Bottom, Top")

    // "<path>: <text>", the line a log or a content check prints; the text alone for a problem
    // without a path.
    std::string Line() const;
};

class JsonProblems
{
public:
    void Error(std::string path, std::string text);
    void Warning(std::string path, std::string text);
    void Append(const JsonProblems& other);

    bool empty() const { return m_problems.empty(); }
    bool HasErrors() const;
    const std::vector<JsonProblem>& problems() const { return m_problems; }
    // Every problem's line, in the order found.
    std::vector<std::string> Lines() const;
    // Adds every problem's line to `lines`, for loaders whose callers collect plain lines.
    void AppendLinesTo(std::vector<std::string>& lines) const;
    // True when some line contains the given text.
    bool Contains(std::string_view text) const;

private:
    std::vector<JsonProblem> m_problems;
};

} // namespace ostrel
