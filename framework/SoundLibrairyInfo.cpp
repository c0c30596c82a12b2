#include "framework/SoundLibrairyInfo.h"

#include "engine/audio/AudioClipGenerator.h"
#include "engine/io/ContentFolder.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace ostrel
{
namespace
{

using Json = nlohmann::json;
using Members = JsonReader<Json>;
using Clips = std::map<std::string, std::shared_ptr<const AudioClip>>;

constexpr std::size_t kMaxLibraryBytes = 1024 * 1024;
constexpr float kMaxRecipeSeconds = 30.0f;
constexpr std::size_t kMaxLoopSteps = 256;

// Reads recipes and entries, collecting every error with its place.
class Reader
{
public:
    explicit Reader(JsonProblems& problems) : m_problems(problems) {}

    void Fail(const std::string& where, std::string_view what) { m_problems.Error(where, std::string(what)); }

    std::optional<AudioClipGenerator::Waveform> Waveform(const std::string& name, const std::string& where)
    {
        using W = AudioClipGenerator::Waveform;
        static const std::map<std::string, W, std::less<>> kNames{
            {"Sine", W::Sine}, {"Square", W::Square}, {"Triangle", W::Triangle}, {"Saw", W::Saw}};
        const auto found = kNames.find(name);
        if (found == kNames.end())
        {
            Fail(where, "unknown waveform \"" + name + "\"");
            return std::nullopt;
        }
        return found->second;
    }

    bool Duration(float seconds, const std::string& where)
    {
        if (seconds > 0.0f && seconds <= kMaxRecipeSeconds)
            return true;
        Fail(where, "a duration must be above 0 and at most 30 seconds");
        return false;
    }

    bool Volume(float volume, const std::string& where)
    {
        if (volume >= 0.0f && volume <= 1.0f)
            return true;
        Fail(where, "a volume must be in [0, 1]");
        return false;
    }

    bool Notes(const std::vector<int>& notes, const std::string& where)
    {
        for (int note : notes)
            if (note < SoundLibrairyInfo::kLowestNote || note > SoundLibrairyInfo::kHighestNote)
            {
                Fail(where, "a note must be within 21 and 108");
                return false;
            }
        return true;
    }

    static std::vector<float> Frequencies(const std::vector<int>& notes)
    {
        std::vector<float> frequencies;
        for (int note : notes)
            frequencies.push_back(AudioClipGenerator::NoteFrequency(note));
        return frequencies;
    }

    static void ReadEnvelope(Members& reader, AudioClipGenerator::Envelope& envelope)
    {
        reader.Read("attack", envelope.attack);
        reader.Read("release", envelope.release);
    }

    bool EnvelopeOk(const AudioClipGenerator::Envelope& envelope, const std::string& where)
    {
        if (envelope.attack >= 0.0f && envelope.release >= 0.0f)
            return true;
        Fail(where, "attack and release must be 0 or more");
        return false;
    }

    std::optional<SampleBuffer> Recipe(const std::string& kind, const Json& body, const std::string& where)
    {
        const AudioClipGenerator generator(SoundLibrairyInfo::kSampleRate);
        Members reader(body, where, m_problems);
        std::string waveformName = "Sine";
        reader.Read("waveform", waveformName);
        if (kind == "tone")
        {
            AudioClipGenerator::Tone tone;
            int note = 69;
            reader.Require("note", note);
            reader.Read("duration", tone.duration);
            reader.Read("volume", tone.volume);
            ReadEnvelope(reader, tone.envelope);
            const auto waveform = Waveform(waveformName, where);
            if (!reader.ok() || !waveform || !EnvelopeOk(tone.envelope, where) || !Notes({note}, where) ||
                !Duration(tone.duration, where) || !Volume(tone.volume, where))
                return std::nullopt;
            tone.waveform = *waveform;
            tone.frequency = AudioClipGenerator::NoteFrequency(note);
            return generator.Generate(tone);
        }
        if (kind == "chord")
        {
            AudioClipGenerator::Chord chord;
            std::vector<int> notes;
            reader.Require("notes", notes);
            reader.Read("duration", chord.duration);
            reader.Read("volume", chord.volume);
            ReadEnvelope(reader, chord.envelope);
            const auto waveform = Waveform(waveformName, where);
            if (!reader.ok() || !waveform || !EnvelopeOk(chord.envelope, where) || !Notes(notes, where) ||
                !Duration(chord.duration, where) || !Volume(chord.volume, where))
                return std::nullopt;
            if (notes.empty())
            {
                Fail(where, "a chord needs at least one note");
                return std::nullopt;
            }
            chord.waveform = *waveform;
            chord.frequencies = Frequencies(notes);
            return generator.Generate(chord);
        }
        if (kind == "noise")
        {
            AudioClipGenerator::NoiseBurst noise;
            reader.Read("duration", noise.duration);
            reader.Read("volume", noise.volume);
            reader.Read("decay", noise.decay);
            reader.Read("seed", noise.seed);
            ReadEnvelope(reader, noise.envelope);
            if (!reader.ok() || !EnvelopeOk(noise.envelope, where) || !Duration(noise.duration, where) ||
                !Volume(noise.volume, where))
                return std::nullopt;
            if (!(noise.decay >= 0.0f))
            {
                Fail(where, "a decay must be 0 or more");
                return std::nullopt;
            }
            return generator.Generate(noise);
        }
        if (kind == "loop")
        {
            AudioClipGenerator::Loop loop;
            std::vector<std::vector<int>> steps;
            reader.Read("tempo", loop.tempo);
            reader.Read("stepsPerBeat", loop.stepsPerBeat);
            reader.Require("steps", steps);
            reader.Read("volume", loop.volume);
            ReadEnvelope(reader, loop.envelope);
            waveformName = "Triangle";
            reader.Read("waveform", waveformName);
            const auto waveform = Waveform(waveformName, where);
            if (!reader.ok() || !waveform || !EnvelopeOk(loop.envelope, where) || !Volume(loop.volume, where))
                return std::nullopt;
            if (!(loop.tempo >= 30.0f && loop.tempo <= 300.0f) || loop.stepsPerBeat < 1 ||
                loop.stepsPerBeat > 8 || steps.empty() || steps.size() > kMaxLoopSteps)
            {
                Fail(where, "a loop needs a tempo in [30, 300], 1 to 8 steps a beat and 1 to 256 steps");
                return std::nullopt;
            }
            const double seconds = 60.0 / loop.tempo / loop.stepsPerBeat * static_cast<double>(steps.size());
            if (seconds > kMaxRecipeSeconds)
            {
                Fail(where, "a loop is longer than 30 seconds");
                return std::nullopt;
            }
            for (const auto& step : steps)
            {
                if (!Notes(step, where))
                    return std::nullopt;
                loop.steps.push_back(Frequencies(step));
            }
            loop.waveform = *waveform;
            return generator.Generate(loop);
        }
        Fail(where, "unknown recipe \"" + kind + "\" (tone, chord, noise or loop)");
        return std::nullopt;
    }

    Clips ReadClips(const Json& clips, const std::string& where)
    {
        Clips made;
        if (!clips.is_object())
        {
            Fail(where, "expected an object of clip recipes");
            return made;
        }
        for (const auto& [id, recipe] : clips.items())
        {
            const std::string place = where + "." + id;
            if (!recipe.is_object() || recipe.size() != 1)
            {
                Fail(place, "expected one recipe: {\"tone\" | \"chord\" | \"noise\" | \"loop\": {...}}");
                continue;
            }
            const auto only = recipe.begin();
            const std::string kind = only.key();
            if (auto samples = Recipe(kind, only.value(), place + "." + kind))
                made[id] = AudioClipGenerator::ToClip(id, *samples);
        }
        return made;
    }

    std::shared_ptr<const AudioClip> ClipById(const Clips& clips, const std::string& id,
                                              const std::string& where)
    {
        const auto found = clips.find(id);
        if (found != clips.end())
            return found->second;
        Fail(where, "no clip \"" + id + "\"");
        return nullptr;
    }

    static std::optional<SoundManagerTracks> Track(const std::string& name)
    {
        if (name == "Sfx")
            return SoundManagerTracks::Sfx;
        if (name == "Master")
            return SoundManagerTracks::Master;
        if (name == "Music")
            return SoundManagerTracks::Music;
        if (name == "UI")
            return SoundManagerTracks::UI;
        return std::nullopt;
    }

    static std::optional<unsigned> Flag(const std::string& name)
    {
        if (name == "RandomVolume")
            return SoundInfo::RandomVolume;
        if (name == "RandomPitch")
            return SoundInfo::RandomPitch;
        if (name == "RandomClip")
            return SoundInfo::RandomClip;
        if (name == "Loop")
            return SoundInfo::Loop;
        return std::nullopt;
    }

    bool ReadRange(Members& reader, const char* key, SoundInfo::Range& range, float low, float high,
                   const std::string& where)
    {
        std::vector<float> values{range.min, range.max};
        if (!reader.Read(key, values))
            return false; // the reader holds the error
        if (values.size() != 2 || !(values[0] >= low && values[0] <= values[1] && values[1] <= high))
        {
            Fail(where + "." + key, "expected [min, max] with min <= max, within the allowed range");
            return false;
        }
        range = {values[0], values[1]};
        return true;
    }

    std::optional<SoundInfo> ReadSound(const Json& entry, const Clips& clips, const std::string& where)
    {
        Members reader(entry, where, m_problems);
        SoundInfo sound;
        std::string track;
        std::vector<std::string> types;
        std::string clipId;
        reader.Require("name", sound.name);
        reader.Require("track", track);
        reader.Read("types", types);
        reader.Read("clip", clipId);
        bool good = ReadRange(reader, "volume", sound.volume, 0.0f, 1.0f, where);
        good = ReadRange(reader, "pitch", sound.pitch, 0.1f, 3.0f, where) && good;
        good = reader.ok() && good;
        if (!good)
            return std::nullopt;
        const auto parsedTrack = Track(track);
        if (!parsedTrack)
        {
            Fail(where + ".track", "unknown track \"" + track + "\"");
            return std::nullopt;
        }
        sound.track = *parsedTrack;
        for (const auto& type : types)
        {
            const auto flag = Flag(type);
            if (!flag)
            {
                Fail(where + ".types", "unknown sound type \"" + type + "\"");
                return std::nullopt;
            }
            sound.soundType |= *flag;
        }
        if (!clipId.empty() && !(sound.clip = ClipById(clips, clipId, where + ".clip")))
            return std::nullopt;
        if (entry.contains("randomClips") && !ReadRandomClips(entry["randomClips"], clips, sound, where))
            return std::nullopt;
        return sound;
    }

    bool ReadRandomClips(const Json& list, const Clips& clips, SoundInfo& sound, const std::string& where)
    {
        if (!list.is_array())
        {
            Fail(where + ".randomClips", "expected a list");
            return false;
        }
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const std::string place = where + ".randomClips[" + std::to_string(i) + "]";
            Members reader(list[i], place, m_problems);
            std::string id;
            float weight = 1.0f;
            reader.Require("clip", id);
            reader.Read("weight", weight);
            if (!reader.ok())
                return false;
            if (!(weight >= 0.0f && weight <= 1000.0f))
            {
                Fail(place + ".weight", "a weight must be in [0, 1000]");
                return false;
            }
            auto clip = ClipById(clips, id, place + ".clip");
            if (!clip)
                return false;
            sound.randomClips.push_back(std::move(clip));
            sound.weights.push_back(weight);
        }
        return true;
    }

private:
    JsonProblems& m_problems;
};

} // namespace

std::vector<SoundInfo> SoundLibrairyInfo::GetAllTrackSound(SoundManagerTracks track) const
{
    std::vector<SoundInfo> sounds;
    std::copy_if(allSounds.begin(), allSounds.end(), std::back_inserter(sounds),
                 [track](const SoundInfo& sound) { return sound.track == track; });
    return sounds;
}

SoundInfo& SoundLibrairyInfo::AddNewSound(SoundManagerTracks track)
{
    SoundInfo& sound = allSounds.emplace_back();
    sound.track = track;
    return sound;
}

bool SoundLibrairyInfo::RemoveSound(const std::string& name)
{
    const auto found = std::find_if(allSounds.begin(), allSounds.end(),
                                    [&](const SoundInfo& sound) { return sound.name == name; });
    if (found == allSounds.end())
        return false;
    allSounds.erase(found);
    return true;
}

const SoundInfo* SoundLibrairyInfo::Find(const std::string& name) const
{
    for (const auto& sound : allSounds)
        if (sound.name == name)
            return &sound;
    return nullptr;
}

std::filesystem::path SoundLibrairyInfo::ContentPath()
{
    return ContentFolder::Path() / "sounds" / "library.json";
}

SoundLibrairyInfo::LoadResult SoundLibrairyInfo::Load(const std::filesystem::path& path)
{
    const std::string where = path.filename().string();
    JsonProblems problems;
    const auto document = JsonText::ReadFile(path, where, problems, kMaxLibraryBytes);
    if (!document)
        return {{}, problems.Lines()};
    return FromJson(*document, where);
}

SoundLibrairyInfo::LoadResult SoundLibrairyInfo::FromJson(const nlohmann::json& document,
                                                          const std::string& where)
{
    LoadResult result;
    JsonProblems problems;
    Reader reader(problems);
    if (!document.is_object() || !document.contains("sounds") || !document["sounds"].is_array())
    {
        reader.Fail(where, "expected {\"clips\": {...}, \"sounds\": [...]}");
        result.errors = problems.Lines();
        return result;
    }
    const Clips clips =
        document.contains("clips") ? reader.ReadClips(document["clips"], where + ".clips") : Clips{};
    const Json& sounds = document["sounds"];
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (auto sound = reader.ReadSound(sounds[i], clips, where + ".sounds[" + std::to_string(i) + "]"))
            result.library.allSounds.push_back(std::move(*sound));
    result.errors = problems.Lines();
    return result;
}

} // namespace ostrel
