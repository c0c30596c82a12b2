#include "engine/json/JsonProblems.h"

#include <algorithm>

namespace ostrel
{

std::string JsonProblem::Line() const
{
    return path.empty() ? text : path + ": " + text;
}

void JsonProblems::Error(std::string path, std::string text)
{
    m_problems.push_back({JsonProblem::Level::Error, std::move(path), std::move(text)});
}

void JsonProblems::Warning(std::string path, std::string text)
{
    m_problems.push_back({JsonProblem::Level::Warning, std::move(path), std::move(text)});
}

void JsonProblems::Append(const JsonProblems& other)
{
    m_problems.insert(m_problems.end(), other.m_problems.begin(), other.m_problems.end());
}

bool JsonProblems::HasErrors() const
{
    return std::any_of(m_problems.begin(), m_problems.end(),
                       [](const JsonProblem& problem) { return problem.level == JsonProblem::Level::Error; });
}

std::vector<std::string> JsonProblems::Lines() const
{
    std::vector<std::string> lines;
    AppendLinesTo(lines);
    return lines;
}

void JsonProblems::AppendLinesTo(std::vector<std::string>& lines) const
{
    for (const JsonProblem& problem : m_problems)
        lines.push_back(problem.Line());
}

bool JsonProblems::Contains(std::string_view text) const
{
    return std::any_of(m_problems.begin(), m_problems.end(),
                       [&](const JsonProblem& problem)
                       { return problem.Line().find(text) != std::string::npos; });
}

} // namespace ostrel
