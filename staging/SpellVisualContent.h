// The authored spell visuals, read from content/staging/spell_visuals.json: loose particle
// templates, one-use visual templates, mark visuals and each hero's active and passive
// sequencer, each built from placeholder parts (particles, sprites, lines) that its steps name.
//
//   {"particles": {"FX.Splat": {"color": [0.6, 0.9, 0.3], "burst": 10}},
//    "visuals": {"V.Arrow": {"parts": [{"name": "glow", "kind": "Sprite", "size": [0.5, 0.15]}],
//                            "effects": [{"part": "glow", "mode": "Play"}], "destroyDelay": 0.2}},
//    "marks": {"M.Fuse": {"parts": [...], "startEffects": [...], "stages": [[...], [...]]}},
//    "sequencers": {"Kops": {"active": {"parts": [...], "characterVisual": {...},
//                                       "spellVisual": {...}, "targetVisual": {...}}}}}
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/json/JsonProblems.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "staging/MarkVisualSystem.h"
#include "staging/SpellVisualSystem.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class Engine;
class Object;

class SpellVisualContent
{
public:
    // One placeholder part of a visual.
    struct Part
    {
        enum class Kind
        {
            Particles,
            Sprite,
            Line,
            Trail, ///< the path behind a moving visual; lifetime is its length in seconds
        };

        std::string name;
        Kind kind = Kind::Particles;
        std::string sprite = "fx/dot";
        Color color = Color::White();
        Vec2 size{0.5f, 0.5f};  // sprites: world units; lines: start and end widths
        Vec2 position;          // local offset
        bool active = false;    // renderers start hidden until a step plays them
        float rate = 0.0f;      // particles a second while playing
        std::int32_t burst = 8; // particles at each start
        float lifetime = 0.4f;  // seconds
        float speed = 1.5f;     // world units a second
        float spread = 180.0f;  // degrees either side of up
        bool looping = false;
        // Particles only: a trail a projectile leaves behind when it ends, to fade where it was.
        bool trail = false;
        std::int32_t order = 100000; // drawing order, over every fighter's band
    };

    // A step as authored: the part it drives by name.
    template <class E>
    struct Step
    {
        std::string part;
        E effect;
    };
    using SequencerStep = Step<SpellVisualSystem::Effect>;
    using InstanceStep = Step<InstancedSpellVisualSystem::Effect>;

    struct VisualRecord
    {
        std::vector<Part> parts;
        bool detachOnStop = true;
        float destroyDelay = 1.0f;
        std::vector<InstanceStep> effects;
        std::vector<InstanceStep> stopEffects;
    };
    struct MarkRecord
    {
        std::vector<Part> parts;
        float destroyDelay = 1.0f;
        std::vector<SequencerStep> startEffects;
        std::vector<std::vector<SequencerStep>> stages;
        std::vector<SequencerStep> triggerEffects;
    };
    struct SequencerRecord
    {
        std::vector<Part> parts;
        float characterStartDelay = 0.0f, characterEndDelay = 0.0f;
        std::vector<SequencerStep> characterStart, characterEnd;
        float castDelay = 0.0f, launchDelay = 0.0f;
        std::vector<SequencerStep> cast, launch;
        float targetStartDelay = 0.0f, targetEndDelay = 0.0f;
        std::vector<SequencerStep> targetStart, targetEnd;
    };
    struct HeroSequencers
    {
        std::optional<SequencerRecord> active;
        std::optional<SequencerRecord> passive;
    };

    // Reads `contentFolder`/staging/spell_visuals.json; every problem goes to `problems` with its
    // path, and a refused record is left out.
    [[nodiscard]] static SpellVisualContent Load(const std::filesystem::path& contentFolder,
                                                 JsonProblems& problems);
    void Read(const nlohmann::json& root, const std::string& path, JsonProblems& problems);

    // Registers a template for every particle, visual and mark record under its name, and one
    // for each hero's sequencers under SequencerTemplate.
    void RegisterTemplates(Engine& engine) const;
    // The template name of a hero's sequencer of its active spell (or of its passive).
    static std::string SequencerTemplate(std::string_view heroId, bool passive);
    // Builds a sequencer under `parent`.
    static SpellVisualSystem* BuildSequencer(Engine& engine, const SequencerRecord& record, Object* parent);

    bool HasTemplate(std::string_view name) const;
    const std::map<std::string, VisualRecord, std::less<>>& visuals() const { return m_visuals; }
    const std::map<std::string, MarkRecord, std::less<>>& marks() const { return m_marks; }
    const std::map<std::string, Part, std::less<>>& particles() const { return m_particles; }
    const std::map<std::string, HeroSequencers, std::less<>>& sequencers() const { return m_sequencers; }

private:
    std::map<std::string, Part, std::less<>> m_particles;
    std::map<std::string, VisualRecord, std::less<>> m_visuals;
    std::map<std::string, MarkRecord, std::less<>> m_marks;
    std::map<std::string, HeroSequencers, std::less<>> m_sequencers;
};

} // namespace ostrel
