// Dotted version numbers ("1.4.2"), compared as integers part by part. One comparison serves
// the catalog's version gate and the backend client's, so both agree on what is older.
#pragma once

#include <string_view>

namespace ostrel
{

class VersionNumber
{
public:
    // Negative when `left` is older than `right`, 0 when equal, positive when newer.
    // Parts are compared from the left; a missing part counts as 0 (1.2 = 1.2.0, 1.2 < 1.2.1,
    // 1.4 < 1.10). Never fails: a part's value is its leading decimal digits, so a part without
    // any ("", "beta") counts as 0 and "3rc1" as 3; spaces around the whole text are ignored;
    // values beyond 4294967295 count as that maximum.
    static int Compare(std::string_view left, std::string_view right);

    // True when `installed` is older than `required`: the gate that blocks the game.
    static bool IsOlder(std::string_view installed, std::string_view required);

    // True when the text is one or more parts of decimal digits joined by single dots, each
    // within the maximum above; lets a reader warn about a version that Compare had to guess.
    static bool IsWellFormed(std::string_view text);
};

} // namespace ostrel
