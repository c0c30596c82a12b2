#include "engine/io/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace ostrel
{

void FailPrecondition(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: precondition failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace ostrel
