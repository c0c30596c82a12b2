// check_save: reads the product.sav of a data folder and checks that a headless start logged in
// and counted its session: a player id and at least the expected session count. Exit code 0 when
// both hold, 1 otherwise with the reason on stderr. Used by the headless start-up test.
#include "engine/io/Files.h"
#include "progression/GameDatas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace ostrel;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: check_save DATA_DIR MIN_SESSIONS\n", stderr);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(argv[1]) / GameDatas::kSaveFileName;
    const Files::ReadResult read = Files::ReadBounded(file, GameDatas::kMaxSaveFileBytes);
    if (!read.ok())
    {
        std::fprintf(stderr, "check_save: no save file at %s (%s)\n", file.string().c_str(),
                     Files::ErrorText(read.error));
        return 1;
    }
    const std::vector<std::uint8_t>& bytes = read.bytes;
    GameDatas::SavedDatas record;
    std::string error;
    if (!GameDatas::DecodeSaveFile(bytes, record, error))
    {
        std::fprintf(stderr, "check_save: the save file does not read: %s\n", error.c_str());
        return 1;
    }
    const unsigned long minimum = std::strtoul(argv[2], nullptr, 10);
    if (record.playerID.empty())
    {
        std::fputs("check_save: the save file holds no player id\n", stderr);
        return 1;
    }
    if (record.sessionCount < minimum)
    {
        std::fprintf(stderr, "check_save: session count %u, expected at least %lu\n", record.sessionCount,
                     minimum);
        return 1;
    }
    std::printf("player id stored, %u session(s)\n", record.sessionCount);
    return 0;
}
