// The mixer: the groups the game gives it, each with one exposed volume parameter in decibels and
// at most one parent group. A sound routed to a group is heard at its own volume x the group's
// gain x the gain of every group above it.
#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class AudioMixer
{
public:
    // A group, numbered from 0 in the order `AddGroup` added it.
    using Group = std::size_t;

    // -80 dB is silence; parameters are kept in [-80, +20] dB.
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaximumDecibels = 20.0f;

    // 10^(dB / 20); 0 at or below -80 dB.
    static float DecibelsToGain(float decibels);
    // 20 x log10(gain); -80 dB for gains at or below 0.0001 (and for 0 or negative gains).
    static float GainToDecibels(float gain);

    // Adds a group whose parameter starts at 0 dB. Preconditions: `name` and `parameter` are not
    // used by another group, and `parent` is a group already added.
    Group AddGroup(std::string name, std::string parameter, std::optional<Group> parent = std::nullopt);
    std::size_t groupCount() const { return m_groups.size(); }

    // The group of that name; nothing for any other name. Names match case and all.
    [[nodiscard]] std::optional<Group> FindGroup(std::string_view name) const;
    // A precondition of these and of every call taking a group: the group was added.
    const std::string& GroupName(Group group) const;
    // The exposed parameter of a group ("MusicVolume").
    const std::string& ParameterName(Group group) const;
    std::optional<Group> ParentOf(Group group) const;

    // Sets an exposed parameter, in decibels, clamped to [-80, +20]. False (and nothing changes)
    // for an unknown parameter name or a value that is not a finite number.
    [[nodiscard]] bool SetFloat(std::string_view parameter, float decibels);
    // The parameter's value in decibels; nothing for an unknown name.
    [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;

    float GetGroupDecibels(Group group) const;
    // As SetFloat, by group; a non-finite value is a broken precondition.
    void SetGroupDecibels(Group group, float decibels);

    // The linear gain of everything routed to `group`: its own parameter, then its parents'.
    float GroupGain(Group group) const;

    // Raised after any parameter changed value.
    Event<> changed;

private:
    struct GroupRecord
    {
        std::string name;
        std::string parameter;
        std::optional<Group> parent;
        float decibels = 0.0f;
    };

    const GroupRecord& At(Group group) const;
    std::optional<Group> FindParameter(std::string_view parameter) const;

    std::vector<GroupRecord> m_groups;
};

} // namespace ostrel
