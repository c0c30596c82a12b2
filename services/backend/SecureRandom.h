// Unpredictable bytes from the operating system, for session tickets, instance ids and keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ostrel
{

// `count` random bytes read from /dev/urandom, or nothing when it cannot be read.
std::optional<std::string> SecureRandomBytes(std::size_t count);
// `byteCount` random bytes as lower-case hexadecimal; stops the program when the system has no
// random source, since no ticket or key may be made without one.
std::string SecureRandomHex(std::size_t byteCount);

} // namespace ostrel
