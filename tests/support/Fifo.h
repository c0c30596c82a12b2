// A FIFO in a test's folder, for checks that a reader or writer refuses it instead of blocking:
// the check runs on another thread, and a call still blocked after a second is released by
// opening the FIFO's other end, so a failing test fails instead of hanging.
#pragma once

#include <filesystem>
#include <functional>

namespace ostrel::testing
{

// Makes a FIFO at `path`; false when the system refuses.
bool MakeFifo(const std::filesystem::path& path);

// Runs `call` and waits for it; true when it returned by itself within a second, false when it
// had to be released (it blocked on the FIFO at `fifo`).
bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& call);

} // namespace ostrel::testing
