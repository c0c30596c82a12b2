// The game's log: one line per call, with a level; lines go to stderr unless a sink is set.
// Texts are kept as callers write them (developer lines begin "[A]").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default Info; Debug in a debug build).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
};

// Collects every line written while it lives (all levels), for tests and tools.
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    // True when some line contains the given text.
    bool Contains(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previousSink;
    LogLevel m_previousLevel;
};

} // namespace ostrel
