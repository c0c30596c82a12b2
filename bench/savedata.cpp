// Loading the saved data at start-up: the default save file read, decoded and rewritten, as the
// application root does it before the first frame.
#include "engine/io/Files.h"
#include "engine/io/MemoryPreferences.h"
#include "progression/GameDatas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace
{

std::filesystem::path MakeFolder()
{
    std::random_device device;
    auto folder = std::filesystem::temp_directory_path() / ("ostrelfane-bench-" + std::to_string(device()));
    std::filesystem::create_directories(folder);
    return folder;
}

// The whole LoadDatas: preferences, file read, decode, atomic rewrite (with its fsync).
void LoadDefaultSaveFile(benchmark::State& state)
{
    const auto folder = MakeFolder();
    const auto file = folder / ostrel::GameDatas::kSaveFileName;
    ostrel::MemoryPreferences preferences;
    const auto bytes = ostrel::GameDatas::EncodeSaveFile({});
    for (auto _ : state)
    {
        state.PauseTiming();
        if (ostrel::Files::WriteAtomic(file, bytes) != ostrel::Files::Error::None)
        {
            state.SkipWithError("the save file could not be written");
            break;
        }
        state.ResumeTiming();
        ostrel::GameDatas datas(preferences, folder);
        datas.LoadDatas();
        benchmark::DoNotOptimize(datas.sessionCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadDefaultSaveFile)->Unit(benchmark::kMicrosecond);

// Decoding alone, without the disk.
void DecodeDefaultSaveFile(benchmark::State& state)
{
    const auto bytes = ostrel::GameDatas::EncodeSaveFile({});
    for (auto _ : state)
    {
        ostrel::GameDatas::SavedDatas record;
        std::string error;
        benchmark::DoNotOptimize(ostrel::GameDatas::DecodeSaveFile(bytes, record, error));
    }
}
BENCHMARK(DecodeDefaultSaveFile)->Unit(benchmark::kMicrosecond);

} // namespace
