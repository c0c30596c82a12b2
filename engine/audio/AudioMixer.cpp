#include "engine/audio/AudioMixer.h"

#include "engine/io/Assert.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

constexpr std::array<AudioMixer::Group, 4> kGroups{AudioMixer::Group::Master, AudioMixer::Group::Music,
                                                   AudioMixer::Group::Sfx, AudioMixer::Group::UI};

// 20 x log10(0.0001): the floor the sound settings use for "off".
constexpr float kSilentGain = 0.0001f;

} // namespace

float AudioMixer::DecibelsToGain(float decibels)
{
    if (!(decibels > kSilentDecibels))
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain)
{
    if (!(gain > kSilentGain))
        return kSilentDecibels;
    return 20.0f * std::log10(gain);
}

std::optional<AudioMixer::Group> AudioMixer::FindGroup(std::string_view name)
{
    for (Group group : kGroups)
        if (name == GroupName(group))
            return group;
    return std::nullopt;
}

const char* AudioMixer::GroupName(Group group)
{
    switch (group)
    {
    case Group::Master:
        return "Master";
    case Group::Music:
        return "Music";
    case Group::Sfx:
        return "Sfx";
    case Group::UI:
        return "UI";
    }
    return "";
}

const char* AudioMixer::ParameterName(Group group)
{
    switch (group)
    {
    case Group::Master:
        return "MasterVolume";
    case Group::Music:
        return "MusicVolume";
    case Group::Sfx:
        return "SfxVolume";
    case Group::UI:
        return "UIVolume";
    }
    return "";
}

std::optional<AudioMixer::Group> AudioMixer::ParentOf(Group group)
{
    if (group == Group::Master)
        return std::nullopt;
    return Group::Master;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    if (!std::isfinite(decibels))
        return false;
    for (Group group : kGroups)
        if (parameter == ParameterName(group))
        {
            SetGroupDecibels(group, decibels);
            return true;
        }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    for (Group group : kGroups)
        if (parameter == ParameterName(group))
            return GetGroupDecibels(group);
    return std::nullopt;
}

float AudioMixer::GetGroupDecibels(Group group) const
{
    return m_decibels[Index(group)];
}

void AudioMixer::SetGroupDecibels(Group group, float decibels)
{
    OSTREL_REQUIRE(std::isfinite(decibels), "a mixer parameter must be a finite number of decibels");
    const float clamped = std::clamp(decibels, kSilentDecibels, kMaximumDecibels);
    float& stored = m_decibels[Index(group)];
    if (stored == clamped)
        return;
    stored = clamped;
    changed.Invoke();
}

float AudioMixer::GroupGain(Group group) const
{
    float gain = DecibelsToGain(GetGroupDecibels(group));
    if (const auto parent = ParentOf(group))
        gain *= DecibelsToGain(GetGroupDecibels(*parent));
    return gain;
}

} // namespace ostrel
