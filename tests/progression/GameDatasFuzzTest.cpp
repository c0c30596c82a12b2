#include "progression/GameDatas.h"

#include "engine/io/Nrbf.h"

#include <gtest/gtest.h>

#include <random>

namespace ostrel
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

// Random bytes, and good files with bytes changed, cut or spliced, through the save-file reader:
// it must refuse or accept each one without reading outside the data or throwing.
TEST(GameDatasFuzz, ReaderSurvivesRandomAndMutatedFiles)
{
    GameDatas::SavedDatas full;
    full.sessionCount = 12;
    full.playerID = "h\xC3\xA9ro";
    full.campaignGrid = {"a", "b"};
    const Bytes seeds[] = {GameDatas::EncodeSaveFile({}), GameDatas::EncodeSaveFile(full)};
    std::mt19937 random(1229);
    int accepted = 0;
    for (int round = 0; round < 100000; ++round)
    {
        Bytes data = seeds[round % 2];
        switch (random() % 5)
        {
        case 0:
            for (int flips = 1 + random() % 3; flips > 0; --flips)
                data[random() % data.size()] = static_cast<std::uint8_t>(random());
            break;
        case 1:
            data.resize(random() % data.size());
            break;
        case 2:
            // Bytes inside the JSON text, where the string record stays sound.
            data[24 + random() % (data.size() - 25)] = static_cast<std::uint8_t>(random() % 128);
            break;
        case 3:
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(random() % data.size()),
                        static_cast<std::uint8_t>(random()));
            break;
        default:
            data.resize(random() % 40);
            for (auto& byte : data)
                byte = static_cast<std::uint8_t>(random());
            break;
        }
        GameDatas::SavedDatas record;
        std::string error;
        const bool ok = GameDatas::DecodeSaveFile(data, record, error);
        accepted += ok ? 1 : 0;
        EXPECT_TRUE(ok || !error.empty());
    }
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 100000);
}

} // namespace
} // namespace ostrel
