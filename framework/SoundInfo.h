// One entry of the sound library: a named sound on one track, with its clip (or weighted random
// clips), volume and pitch ranges and how it varies from one play to the next.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

// The four mixer tracks, numbered as the game stores them (Sfx first).
enum class SoundManagerTracks
{
    Sfx = 0,
    Master = 1,
    Music = 2,
    UI = 3,
};

class SoundInfo
{
public:
    // Flags; combine with |.
    enum SoundType : unsigned
    {
        Default = 0,
        RandomVolume = 1,
        RandomPitch = 2,
        RandomClip = 4,
        Loop = 8,
    };

    struct Range
    {
        float min = 0.0f;
        float max = 0.0f;
    };

    unsigned soundType = Default;
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    // Parallel lists: randomClips[i] is picked with weight weights[i].
    std::vector<std::shared_ptr<const AudioClip>> randomClips;
    std::vector<float> weights;
    SoundManagerTracks track = SoundManagerTracks::Sfx;
    Range volume{0.8f, 0.8f};
    Range pitch{1.0f, 1.0f};

    bool Has(SoundType flag) const { return (soundType & flag) != 0; }

    void SetType(unsigned type) { soundType = type; }
    void SetName(std::string newName) { name = std::move(newName); }
    void SetClip(std::shared_ptr<const AudioClip> newClip) { clip = std::move(newClip); }
    void SetTrack(SoundManagerTracks newTrack) { track = newTrack; }
    void SetVolume(Range range) { volume = range; }
    void SetPitch(Range range) { pitch = range; }
    // Appends an empty clip of weight 1.
    void AddClip();
    // Removes clip and weight `index`; a precondition: index < randomClips.size().
    void RemoveClip(std::size_t index);

    // The weighted pick for a draw `r` in [0, sum of weights]: the first clip whose running total
    // of weights exceeds r, the last one when none does; `clip` when there are no random clips.
    std::shared_ptr<const AudioClip> PickClip(float r) const;
    // The sum of the weights of the random clips.
    float TotalWeight() const;
};

} // namespace ostrel
