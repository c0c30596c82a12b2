// Broken preconditions stop the program with the file and line that found them.
#pragma once

namespace ostrel
{

[[noreturn]] void FailPrecondition(const char* condition, const char* message, const char* file, int line);

} // namespace ostrel

// Stops the program when `condition` is false; `message` says what the caller got wrong.
#define OSTREL_REQUIRE(condition, message)                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            ::ostrel::FailPrecondition(#condition, message, __FILE__, __LINE__);                             \
    } while (false)
