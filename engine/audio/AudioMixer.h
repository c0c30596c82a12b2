// The game's mixer: four groups (Music, Sfx and UI under Master), each with one exposed volume
// parameter in decibels ("MasterVolume", "MusicVolume", "SfxVolume", "UIVolume"). A sound routed
// to a group is heard at its own volume x the group's gain x Master's gain.
#pragma once

#include "engine/core/Event.h"

#include <array>
#include <optional>
#include <string_view>

namespace ostrel
{

class AudioMixer
{
public:
    enum class Group
    {
        Master,
        Music,
        Sfx,
        UI
    };

    // -80 dB is silence; parameters are kept in [-80, +20] dB.
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaximumDecibels = 20.0f;

    // 10^(dB / 20); 0 at or below -80 dB.
    static float DecibelsToGain(float decibels);
    // 20 x log10(gain); -80 dB for gains at or below 0.0001 (and for 0 or negative gains).
    static float GainToDecibels(float gain);

    // "Master", "Music", "Sfx", "UI"; nothing for any other name.
    static std::optional<Group> FindGroup(std::string_view name);
    static const char* GroupName(Group group);
    // The exposed parameter of a group ("MusicVolume" for Music).
    static const char* ParameterName(Group group);
    // Master has no parent; the other three sit under Master.
    static std::optional<Group> ParentOf(Group group);

    // Sets an exposed parameter, in decibels, clamped to [-80, +20]. False (and nothing changes)
    // for an unknown parameter name or a value that is not a finite number.
    [[nodiscard]] bool SetFloat(std::string_view parameter, float decibels);
    // The parameter's value in decibels; nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;

    float GetGroupDecibels(Group group) const;
    // As SetFloat, by group; a non-finite value is a broken precondition.
    void SetGroupDecibels(Group group, float decibels);

    // The linear gain of everything routed to `group`: its own parameter, then its parent's.
    float GroupGain(Group group) const;

    // Raised after any parameter changed value.
    Event<> changed;

private:
    static std::size_t Index(Group group) { return static_cast<std::size_t>(group); }

    std::array<float, 4> m_decibels{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace ostrel
