#include "engine/io/Log.h"

#include <cstdio>

namespace ostrel
{

namespace
{

Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}

#ifdef NDEBUG
LogLevel g_minimumLevel = LogLevel::Info;
#else
LogLevel g_minimumLevel = LogLevel::Debug;
#endif

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    if (level < g_minimumLevel)
        return;
    if (const auto& sink = CurrentSink())
    {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink)
{
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level)
{
    g_minimumLevel = level;
}

LogLevel Log::MinimumLevel()
{
    return g_minimumLevel;
}

LogCapture::LogCapture() : m_previousLevel(Log::MinimumLevel())
{
    Log::SetMinimumLevel(LogLevel::Debug);
    m_previousSink = Log::SetSink(
        [this](LogLevel level, std::string_view text) {
            m_lines.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(m_previousSink));
    Log::SetMinimumLevel(m_previousLevel);
}

bool LogCapture::Contains(std::string_view text) const
{
    for (const auto& line : m_lines)
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace ostrel
