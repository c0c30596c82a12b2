// The game's sound library: every named sound the game can play, read from
// content/sounds/library.json, whose clips are made at load time from the recipes it lists.
#pragma once

#include "framework/SoundInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace ostrel
{

class SoundLibrairyInfo
{
public:
    struct LoadResult;

    std::vector<SoundInfo> allSounds;

    // The entries of one track, copied, in library order.
    std::vector<SoundInfo> GetAllTrackSound(SoundManagerTracks track) const;
    // Appends a new entry (volume 0.8, pitch 1) on that track and returns it; the reference lasts
    // until the next change of the list.
    SoundInfo& AddNewSound(SoundManagerTracks track);
    // Removes the first entry with that name; false when there is none.
    bool RemoveSound(const std::string& name);
    // The first entry with exactly that name, or nullptr (valid until the list changes).
    const SoundInfo* Find(const std::string& name) const;

    // Reads a library file. Every problem is collected with its place ("sounds[3].track: ...");
    // entries that fail are left out, the others are kept.
    [[nodiscard]] static LoadResult Load(const std::filesystem::path& path);
    [[nodiscard]] static LoadResult FromJson(const nlohmann::json& document, const std::string& where);
    // content/sounds/library.json.
    static std::filesystem::path ContentPath();

    // Recipes use this sample rate; notes are MIDI numbers within [kLowestNote, kHighestNote].
    static constexpr int kSampleRate = 22050;
    static constexpr int kLowestNote = 21;
    static constexpr int kHighestNote = 108;
};

struct SoundLibrairyInfo::LoadResult
{
    SoundLibrairyInfo library;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

} // namespace ostrel
