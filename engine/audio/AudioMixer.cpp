#include "engine/audio/AudioMixer.h"

#include "engine/io/Assert.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel
{

namespace
{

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

AudioMixer::Group AudioMixer::AddGroup(std::string name, std::string parameter, std::optional<Group> parent)
{
    OSTREL_REQUIRE(!FindGroup(name), "a mixer group name is used once");
    OSTREL_REQUIRE(!FindParameter(parameter), "a mixer parameter name is used once");
    OSTREL_REQUIRE(!parent || *parent < m_groups.size(), "a mixer group's parent is added before it");
    m_groups.push_back({std::move(name), std::move(parameter), parent});
    return m_groups.size() - 1;
}

std::optional<AudioMixer::Group> AudioMixer::FindGroup(std::string_view name) const
{
    for (Group group = 0; group < m_groups.size(); ++group)
        if (m_groups[group].name == name)
            return group;
    return std::nullopt;
}

std::optional<AudioMixer::Group> AudioMixer::FindParameter(std::string_view parameter) const
{
    for (Group group = 0; group < m_groups.size(); ++group)
        if (m_groups[group].parameter == parameter)
            return group;
    return std::nullopt;
}

const AudioMixer::GroupRecord& AudioMixer::At(Group group) const
{
    OSTREL_REQUIRE(group < m_groups.size(), "no such mixer group");
    return m_groups[group];
}

const std::string& AudioMixer::GroupName(Group group) const
{
    return At(group).name;
}

const std::string& AudioMixer::ParameterName(Group group) const
{
    return At(group).parameter;
}

std::optional<AudioMixer::Group> AudioMixer::ParentOf(Group group) const
{
    return At(group).parent;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    const auto group = FindParameter(parameter);
    if (!group || !std::isfinite(decibels))
        return false;
    SetGroupDecibels(*group, decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    if (const auto group = FindParameter(parameter))
        return GetGroupDecibels(*group);
    return std::nullopt;
}

float AudioMixer::GetGroupDecibels(Group group) const
{
    return At(group).decibels;
}

void AudioMixer::SetGroupDecibels(Group group, float decibels)
{
    OSTREL_REQUIRE(std::isfinite(decibels), "a mixer parameter must be a finite number of decibels");
    OSTREL_REQUIRE(group < m_groups.size(), "no such mixer group");
    const float clamped = std::clamp(decibels, kSilentDecibels, kMaximumDecibels);
    float& stored = m_groups[group].decibels;
    if (stored == clamped)
        return;
    stored = clamped;
    changed.Invoke();
}

float AudioMixer::GroupGain(Group group) const
{
    // Parents are always added before their children, so the walk up ends.
    float gain = 1.0f;
    for (std::optional<Group> level = group; level; level = At(*level).parent)
        gain *= DecibelsToGain(At(*level).decibels);
    return gain;
}

} // namespace ostrel
