// Checks of captured log lines by what they are about rather than by their wording: the level
// of a line and the ids, names or values it names.
#pragma once

#include "engine/io/Log.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace ostrel::testing
{

// True when `log` holds a line of `level` whose text contains every one of `keys`.
inline bool Logged(const LogCapture& log, LogLevel level, std::initializer_list<std::string_view> keys)
{
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [level, keys](const LogCapture::Line& line)
                       {
                           return line.level == level &&
                                  std::all_of(keys.begin(), keys.end(),
                                              [&line](std::string_view key)
                                              { return line.text.find(key) != std::string_view::npos; });
                       });
}

} // namespace ostrel::testing
