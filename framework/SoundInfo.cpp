#include "framework/SoundInfo.h"

#include "engine/io/Assert.h"

namespace ostrel
{

void SoundInfo::AddClip()
{
    randomClips.emplace_back();
    weights.push_back(1.0f);
}

void SoundInfo::RemoveClip(std::size_t index)
{
    OSTREL_REQUIRE(index < randomClips.size(), "no random clip at that index");
    randomClips.erase(randomClips.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < weights.size())
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(index));
}

float SoundInfo::TotalWeight() const
{
    float total = 0.0f;
    for (std::size_t i = 0; i < randomClips.size(); ++i)
        total += i < weights.size() ? weights[i] : 0.0f;
    return total;
}

std::shared_ptr<const AudioClip> SoundInfo::PickClip(float r) const
{
    if (randomClips.empty())
        return clip;
    float running = 0.0f;
    for (std::size_t i = 0; i < randomClips.size(); ++i)
    {
        // A clip without a weight (lists edited apart) can never be picked.
        running += i < weights.size() ? weights[i] : 0.0f;
        if (running > r)
            return randomClips[i];
    }
    return randomClips.back();
}

} // namespace ostrel
