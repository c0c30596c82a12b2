/*
 * Turns the spell visuals JSON into records and the records into object factories. Load reads the
 * file and Read fills one map per section through the nested readers, each of which returns
 * nullopt for an entry its reader did not accept and logs the reason in problems.
 * RegisterTemplates then hands the engine one factory per record, holding its own copy, so content
 * has to be read before registration. A factory builds the part objects first and then resolves
 * its steps, which name parts by text, into pointers to the components just made.
 */
#include "staging/SpellVisualContent.h"

#include "combat/TravelPath.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonEnumNames.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "staging/EntityPresenter.h"

#include <algorithm>
#include <unordered_map>

namespace ostrel
{
namespace
{

using Json = nlohmann::json;
using Part = SpellVisualContent::Part;
using Blend = SpellVisualSystem::Blend;
using SeqEffect = SpellVisualSystem::Effect;
using InstEffect = InstancedSpellVisualSystem::Effect;
using Position = SpellVisualSystem::Position;

// In these tables the names come without their enumerators, so position ties a name to its value.
// Keep each list in the order of its enum, or a JSON name will select a different value.
constexpr JsonEnumNames<Part::Kind, 4> kKindNames(Part::Kind::Particles,
                                                  {"Particles", "Sprite", "Line", "Trail"});
constexpr JsonEnumNames<Position, 4> kPositionNames(Position::Chest,
                                                    {"Chest", "Feet", "ProjectileSpawn", "SpellSpawn"});
constexpr JsonEnumNames<SeqEffect::Mode, 3> kModeNames(SeqEffect::Mode::Play,
                                                       {"Play", "Stop", "Instantiate"});
constexpr JsonEnumNames<InstEffect::Mode, 2> kInstanceModeNames(InstEffect::Mode::Play, {"Play", "Stop"});
constexpr JsonEnumNames<InstEffect::StopBehavior, 2> kStopNames(InstEffect::StopBehavior::StopEmitting,
                                                                {"StopEmitting", "StopEmittingAndClear"});
constexpr JsonEnumNames<Blend::Type, 4> kBlendTypeNames(Blend::Type::None,
                                                        {"None", "Float", "Vector3", "Color"});
constexpr JsonEnumNames<Blend::ParticleSystemProperty, 6> kParticlePropertyNames(
    Blend::ParticleSystemProperty::None,
    {"None", "LifetTime", "StartColor", "RateOverTime", "SimulationSpeed", "StartSpeed"});
constexpr JsonEnumNames<SpellVisualSystem::InstantiateInfo::Rotation, 2>
    kRotationNames(SpellVisualSystem::InstantiateInfo::Rotation::Local, {"Local", "Direction"});

// Upper bound shared by the delays, durations and lifetimes read below.
constexpr float kMaxSeconds = 60.0f;

// Path of a list entry for problem messages: "parts" and 2 give "parts[2]".
std::string Index(const std::string& path, std::size_t i)
{
    return path + "[" + std::to_string(i) + "]";
}

// Reads a list of minimum to maximum numbers. A missing key counts as success and leaves out
// untouched, so a caller that needs to know whether the key was there has to look at the size of
// out as well as at the result.
bool ReadNumbers(JsonReader<Json>& reader, const char* key, std::vector<float>& out, std::size_t minimum,
                 std::size_t maximum)
{
    const Json* member = reader.Member(key);
    if (!member)
        return true;
    float single = 0.0f;
    // Where one number is the limit, a bare number is accepted too: "from": 0.5 reads the same as
    // "from": [0.5].
    if (maximum == 1 && JsonValue::Get(*member, single))
    {
        out = {single};
        return true;
    }
    if (!JsonValue::Get(*member, out) || out.size() < minimum || out.size() > maximum)
    {
        reader.Error(reader.Path(key),
                     "expected " + std::to_string(minimum) + " to " + std::to_string(maximum) + " numbers");
        return false;
    }
    return true;
}

// Takes three or four channels and fills a missing alpha with 1, so [1, 0.5, 0] becomes (1, 0.5,
// 0, 1). A missing key or a refused value leaves out at the default the caller gave it.
void ReadColor(JsonReader<Json>& reader, const char* key, Color& out)
{
    std::vector<float> c;
    if (!ReadNumbers(reader, key, c, 3, 4) || c.empty())
        return;
    // Channels are fractions; a colour written as 0 to 255 is refused here instead of being
    // clamped.
    if (std::any_of(c.begin(), c.end(), [](float v) { return v < 0.0f || v > 1.0f; }))
    {
        reader.Error(reader.Path(key), "expected channels from 0 to 1");
        return;
    }
    out = Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

void ReadPair(JsonReader<Json>& reader, const char* key, Vec2& out)
{
    std::vector<float> v;
    // The size test covers the missing key, for which ReadNumbers returns true with v still empty.
    if (ReadNumbers(reader, key, v, 2, 2) && v.size() == 2)
        out = {v[0], v[1]};
}

// A list member: each entry read by `read` at its own path.
template <class T, class F>
std::vector<T> ReadList(JsonReader<Json>& reader, const char* key, JsonProblems& problems, F read)
{
    std::vector<T> list;
    const Json* member = reader.Member(key);
    // A missing list is the same as an empty one and is no error.
    if (!member)
        return list;
    const std::string path = reader.Path(key);
    if (!member->is_array())
    {
        reader.Error(path, "expected a list");
        return list;
    }
    // A refused entry does not end the loop, so one pass reports the problems of the whole list:
    // with entry 1 of 3 bad, entries 0 and 2 are still read. The entry's reader logs the cause
    // under its own path; the error added here goes to the owner's reader, whose ok() decides
    // whether the owner is kept.
    for (std::size_t i = 0; i < member->size(); ++i)
        if (std::optional<T> entry = read((*member)[i], Index(path, i), problems))
            list.push_back(std::move(*entry));
        else
            reader.Error(path, "an entry was refused");
    return list;
}

// Reads one part. Apart from the name, a missing key keeps the default of a fresh Part. Keys that
// mean nothing for the chosen kind are still accepted; BuildPart decides which fields a kind uses.
std::optional<Part> ReadPart(const Json& value, const std::string& path, JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    Part part;
    reader.Require("name", part.name);
    reader.ReadEnum("kind", part.kind, kKindNames);
    reader.Read("sprite", part.sprite);
    ReadColor(reader, "color", part.color);
    ReadPair(reader, "size", part.size);
    ReadPair(reader, "position", part.position);
    reader.Read("active", part.active);
    reader.ReadInRange("rate", part.rate, 0.0f, 1000.0f);
    reader.ReadInRange("burst", part.burst, 0, 200);
    reader.ReadInRange("lifetime", part.lifetime, 0.01f, kMaxSeconds);
    reader.ReadInRange("speed", part.speed, 0.0f, 100.0f);
    reader.ReadInRange("spread", part.spread, 0.0f, 180.0f);
    reader.Read("looping", part.looping);
    reader.Read("trail", part.trail);
    // The flag matters to AddTrails for particle systems alone. A part of kind Trail is handed
    // over without it, so setting it on another kind is reported.
    if (part.trail && part.kind != Part::Kind::Particles)
        reader.Error(reader.Path("trail"), "only particles are kept as a trail");
    reader.ReadInRange("order", part.order, -1000000, 1000000);
    // This call gets no list of keys and goes by those asked for so far, so it has to follow the
    // last read; a key read below it would be reported as unknown. It also comes before ok(),
    // which decides on the part.
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return part;
}

// Reads one property animation. The type decides how many numbers "from" and "to" take, and the
// curve can come from a named ease, from explicit keys or from both, which are stored in separate
// fields.
std::optional<Blend> ReadBlend(const Json& value, const std::string& path, JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    Blend blend;
    reader.ReadEnum("type", blend.type, kBlendTypeNames);
    reader.ReadEnum("property", blend.particleSystemProperty, kParticlePropertyNames);
    reader.Read("shaderProperty", blend.shaderProperty);
    reader.ReadInRange("duration", blend.duration, 0.0f, kMaxSeconds);
    reader.ReadInRange("startDelay", blend.startDelay, 0.0f, kMaxSeconds);
    std::vector<float> from, to;
    // Needs the type read above. Color takes 4 numbers, Vector3 takes 3, and Float and None take
    // 1.
    const std::size_t width = blend.type == Blend::Type::Color     ? 4
                              : blend.type == Blend::Type::Vector3 ? 3
                                                                   : 1;
    // Only a colour has a range of sizes, 3 or 4, because its alpha may be left out. For the other
    // types minimum and maximum are equal, so a Vector3 with two numbers is an error.
    ReadNumbers(reader, "from", from, width == 4 ? 3 : width, width);
    ReadNumbers(reader, "to", to, width == 4 ? 3 : width, width);
    if (!from.empty() && !to.empty())
    {
        const auto color = [](const std::vector<float>& c)
        { return Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f); };
        blend.floatValues = {from[0], to[0]};
        if (width == 3)
            blend.vectorValues = {Vec3(from[0], from[1], from[2]), Vec3(to[0], to[1], to[2])};
        if (width == 4)
            blend.colorValues = {color(from), color(to)};
    }
    std::string ease;
    // An empty or missing ease name leaves the default curve of the Blend in place.
    if (reader.Read("ease", ease) && !ease.empty())
        blend.easeCurve = TravelPath::EaseFromName(ease);
    if (const Json* curve = reader.Member("curve"))
    {
        std::vector<std::vector<float>> keys;
        // The inner lists are checked for exactly four numbers before the loop below indexes k[0]
        // to k[3].
        if (!JsonValue::Get(*curve, keys) ||
            std::any_of(keys.begin(), keys.end(), [](const std::vector<float>& k) { return k.size() != 4; }))
            reader.Error(reader.Path("curve"), "expected keys [time, value, inTangent, outTangent]");
        else
        {
            std::vector<AnimationCurve::Key> curveKeys;
            for (const std::vector<float>& k : keys)
                curveKeys.push_back({k[0], k[1], k[2], k[3]});
            // Set together with the curve and only when the keys were accepted, so the flag is not
            // raised for a curve that was refused.
            blend.custom = true;
            blend.customCurve = AnimationCurve(std::move(curveKeys));
        }
    }
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return blend;
}

// Reads the keys that sequencer and instance steps share. It neither reports unknown keys nor
// tests ok(), because the caller still has keys of its own to read from the same reader.
template <class E>
void ReadCommonStep(JsonReader<Json>& reader, SpellVisualContent::Step<E>& step, JsonProblems& problems)
{
    reader.Read("part", step.part);
    reader.ReadInRange("delay", step.effect.delay, 0.0f, kMaxSeconds);
    reader.Read("comment", step.effect.comment);
    step.effect.blends = ReadList<Blend>(reader, "blends", problems, ReadBlend);
}

// Reads a step of a sequencer or a mark. Such a step either plays or stops a part of its record,
// or instantiates another template; the checks after the reads keep the two forms apart.
std::optional<SpellVisualContent::SequencerStep> ReadSequencerStep(const Json& value, const std::string& path,
                                                                   JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    SpellVisualContent::SequencerStep step;
    ReadCommonStep(reader, step, problems);
    reader.ReadEnum("mode", step.effect.mode, kModeNames);
    if (const Json* instantiate = reader.Member("instantiate"))
    {
        JsonReader<Json> info(*instantiate, reader.Path("instantiate"), problems);
        SpellVisualSystem::InstantiateInfo& out = step.effect.instantiateInfo;
        info.Require("template", out.templateToInstanciate);
        info.ReadEnum("rotation", out.rotation, kRotationNames);
        info.Read("useTargetPosition", out.useTargetPosition);
        info.ReadEnum("targetPosition", out.targetPosition, kPositionNames);
        info.ReadEnum("fromPosition", out.fromPosition, kPositionNames);
        info.Read("attachToTarget", out.attachToTarget);
        info.ReportUnknownKeys();
        // The nested object has its own reader, so its failure is repeated on the outer one;
        // otherwise the ok() test below would not learn of it.
        if (!info.ok())
            reader.Error(reader.Path("instantiate"), "refused");
    }
    const bool instantiates = step.effect.mode == SeqEffect::Mode::Instantiate;
    // The two sides are equal in just the two wrong cases: an Instantiate step with no template
    // (true and true), and a Play or Stop step that names one (false and false).
    if (instantiates == step.effect.instantiateInfo.templateToInstanciate.empty())
        reader.Error(path, "an Instantiate step, and only one, names a template to instantiate");
    // An Instantiate step may leave its part empty, since its object comes from the template.
    if (!instantiates && step.part.empty())
        reader.Error(reader.Path("part"), "a Play or Stop step names its part");
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return step;
}

// Reads a step of an instanced visual. Its modes are Play and Stop, with no Instantiate, so a part
// name is required whatever the mode.
std::optional<SpellVisualContent::InstanceStep> ReadInstanceStep(const Json& value, const std::string& path,
                                                                 JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    SpellVisualContent::InstanceStep step;
    ReadCommonStep(reader, step, problems);
    reader.ReadEnum("mode", step.effect.mode, kInstanceModeNames);
    reader.ReadEnum("originPosition", step.effect.originPosition, kPositionNames);
    reader.ReadEnum("stopBehavior", step.effect.particleSystemStopBehavior, kStopNames);
    if (step.part.empty())
        reader.Error(reader.Path("part"), "a step names its part");
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return step;
}

// Every step names a part of its record.
template <class S>
void CheckParts(const std::vector<S>& steps, const std::vector<Part>& parts, const std::string& path,
                JsonProblems& problems)
{
    // An empty name is passed over because an Instantiate step may have none; the step readers
    // already report it for the other modes. The error goes straight to problems under the
    // record's path, once for each step with an unknown part.
    for (const S& step : steps)
        if (!step.part.empty() && std::none_of(parts.begin(), parts.end(),
                                               [&step](const Part& part) { return part.name == step.part; }))
            problems.Error(path, "no part \"" + step.part + "\"");
}

// Reads a visual that has a start and an end phase, each a delay and a list of steps; the
// character and target visuals share this shape. The whole object is optional, and without it the
// delays keep their defaults and both lists stay as they were.
void ReadDelays(JsonReader<Json>& reader, const char* key, float& start, float& end,
                std::vector<SpellVisualContent::SequencerStep>& startSteps,
                std::vector<SpellVisualContent::SequencerStep>& endSteps, JsonProblems& problems)
{
    const Json* member = reader.Member(key);
    if (!member)
        return;
    JsonReader<Json> visual(*member, reader.Path(key), problems);
    visual.ReadInRange("startDelay", start, 0.0f, kMaxSeconds);
    visual.ReadInRange("endDelay", end, 0.0f, kMaxSeconds);
    startSteps = ReadList<SpellVisualContent::SequencerStep>(visual, "start", problems, ReadSequencerStep);
    endSteps = ReadList<SpellVisualContent::SequencerStep>(visual, "end", problems, ReadSequencerStep);
    visual.ReportUnknownKeys();
    if (!visual.ok())
        reader.Error(reader.Path(key), "refused");
}

// Reads the full set of visuals for one spell: character, spell and target. All three draw on a
// single parts list, so a part started by one phase can be stopped by another.
std::optional<SpellVisualContent::SequencerRecord> ReadSequencer(const Json& value, const std::string& path,
                                                                 JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    SpellVisualContent::SequencerRecord record;
    record.parts = ReadList<Part>(reader, "parts", problems, ReadPart);
    ReadDelays(reader, "characterVisual", record.characterStartDelay, record.characterEndDelay,
               record.characterStart, record.characterEnd, problems);
    ReadDelays(reader, "targetVisual", record.targetStartDelay, record.targetEndDelay, record.targetStart,
               record.targetEnd, problems);
    // Read apart from the other two visuals because its phases are named cast and launch, with
    // keys to match.
    if (const Json* spell = reader.Member("spellVisual"))
    {
        JsonReader<Json> visual(*spell, reader.Path("spellVisual"), problems);
        visual.ReadInRange("castDelay", record.castDelay, 0.0f, kMaxSeconds);
        visual.ReadInRange("launchDelay", record.launchDelay, 0.0f, kMaxSeconds);
        record.cast =
            ReadList<SpellVisualContent::SequencerStep>(visual, "cast", problems, ReadSequencerStep);
        record.launch =
            ReadList<SpellVisualContent::SequencerStep>(visual, "launch", problems, ReadSequencerStep);
        visual.ReportUnknownKeys();
        if (!visual.ok())
            reader.Error(reader.Path("spellVisual"), "refused");
    }
    // Runs after all six lists are read, against the record's common parts. A list added to the
    // record has to be added here, in Read's template check and in BuildSequencer.
    for (const auto* steps : {&record.characterStart, &record.characterEnd, &record.cast, &record.launch,
                              &record.targetStart, &record.targetEnd})
        CheckParts(*steps, record.parts, path, problems);
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return record;
}

// Reads an instanced visual. The two step lists use the same parts: effects and stopEffects may
// name the same part, for example to play it in one and stop it in the other.
std::optional<SpellVisualContent::VisualRecord> ReadVisual(const Json& value, const std::string& path,
                                                           JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    SpellVisualContent::VisualRecord record;
    record.parts = ReadList<Part>(reader, "parts", problems, ReadPart);
    reader.Read("detachOnStop", record.detachOnStop);
    reader.ReadInRange("destroyDelay", record.destroyDelay, 0.0f, kMaxSeconds);
    record.effects =
        ReadList<SpellVisualContent::InstanceStep>(reader, "effects", problems, ReadInstanceStep);
    record.stopEffects =
        ReadList<SpellVisualContent::InstanceStep>(reader, "stopEffects", problems, ReadInstanceStep);
    CheckParts(record.effects, record.parts, path, problems);
    CheckParts(record.stopEffects, record.parts, path, problems);
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return record;
}

// Reads a mark: steps for its start, steps for its trigger, and a list of stages, each itself a
// list of steps.
std::optional<SpellVisualContent::MarkRecord> ReadMark(const Json& value, const std::string& path,
                                                       JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    SpellVisualContent::MarkRecord record;
    record.parts = ReadList<Part>(reader, "parts", problems, ReadPart);
    reader.ReadInRange("destroyDelay", record.destroyDelay, 0.0f, kMaxSeconds);
    record.startEffects =
        ReadList<SpellVisualContent::SequencerStep>(reader, "startEffects", problems, ReadSequencerStep);
    record.triggerEffects =
        ReadList<SpellVisualContent::SequencerStep>(reader, "triggerEffects", problems, ReadSequencerStep);
    record.stages = ReadList<std::vector<SpellVisualContent::SequencerStep>>(
        reader, "stages", problems,
        [](const Json& stage, const std::string& stagePath,
           JsonProblems& stageProblems) -> std::optional<std::vector<SpellVisualContent::SequencerStep>>
        {
            // ReadList looks its list up by key, but a stage is a bare array. Wrapping it in an
            // object with the single key "steps" lets the same code read it; the nested braces
            // make an object because the pair begins with a string. The extra key also shows up in
            // the problem paths of a stage's steps.
            Json wrapped = {{"steps", stage}};
            JsonReader<Json> inner(wrapped, stagePath, stageProblems);
            auto steps =
                ReadList<SpellVisualContent::SequencerStep>(inner, "steps", stageProblems, ReadSequencerStep);
            // Covers a stage that is not an array as well as one with a refused step. The stage is
            // then dropped and the outer ReadList marks the mark record.
            if (!inner.ok())
                return std::nullopt;
            return steps;
        });
    for (const auto* steps : {&record.startEffects, &record.triggerEffects})
        CheckParts(*steps, record.parts, path, problems);
    // Stages are one level deeper than the other step lists, so they need a loop of their own.
    for (const auto& stage : record.stages)
        CheckParts(stage, record.parts, path, problems);
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return record;
}

// Each section is an object of records keyed by name.
template <class T, class F>
void ReadSection(const Json& root, const char* key, const std::string& path, JsonProblems& problems,
                 std::map<std::string, T, std::less<>>& out, F read)
{
    // A missing section is allowed and leaves out empty. A refused record is left out while its
    // neighbours are still read, so one bad entry does not cost the whole section. As emplace does
    // not overwrite, a name already in out keeps its first record.
    const auto found = root.find(key);
    if (found == root.end())
        return;
    const std::string sectionPath = path + "." + key;
    if (!found->is_object())
    {
        problems.Error(sectionPath, "expected an object of records by name");
        return;
    }
    for (const auto& [name, value] : found->items())
        if (std::optional<T> record = read(value, sectionPath + "." + name, problems))
            out.emplace(name, std::move(*record));
}

using PartObjects = std::unordered_map<std::string, Object*>;

// Makes one child of root for a part and sets up the component for its kind. The lines after the
// switch use the renderer through its base class, so a case added for a new kind has to set it.
Object* BuildPart(Engine& engine, const Part& part, Object& root)
{
    Object* object = engine.CreateObject(part.name, &root);
    object->transform().localPosition = Vec3(part.position.x, part.position.y, 0.0f);
    ARenderer* renderer = nullptr;
    switch (part.kind)
    {
    case Part::Kind::Particles:
    {
        auto* particles = object->AddComponent<ParticleSystem>();
        // The system stays silent until a Play step starts it. The standalone particle templates
        // turn this back on, having no steps.
        particles->playOnAwake = false;
        particles->looping = part.looping;
        // A looping system repeats a cycle of one second. A one-shot emits for as long as one
        // particle lives: a lifetime of 0.4 gives a duration of 0.4.
        particles->duration = part.looping ? 1.0f : part.lifetime;
        particles->rateOverTime = part.rate;
        // The burst fires at time 0 and comes on top of the steady rate; with a burst of 0 the
        // list is not set.
        if (part.burst > 0)
            particles->bursts = {{0.0f, part.burst}};
        // The part gives the upper ends of these ranges and the lower ends are derived: lifetime 2
        // gives 1.4 to 2, speed 10 gives 5 to 10, and a size.x of 4 gives 2 to 4. Particles ignore
        // size.y.
        particles->startLifetime = {part.lifetime * 0.7f, part.lifetime};
        particles->startSpeed = {part.speed * 0.5f, part.speed};
        particles->startSize = {part.size.x * 0.5f, part.size.x};
        particles->shapeSpread = part.spread;
        particles->startColor = part.color;
        // Same colour with alpha 0, so a particle fades out without changing hue.
        particles->endColor = Color(part.color.r, part.color.g, part.color.b, 0.0f);
        particles->sprite = part.sprite;
        renderer = particles;
        break;
    }
    case Part::Kind::Sprite:
    {
        auto* sprite = object->AddComponent<SpriteRenderer>(part.sprite);
        sprite->size = part.size;
        sprite->color = part.color;
        renderer = sprite;
        // Sprites and lines can start hidden. For particles and trails the active flag is not
        // used; particles are held back by playOnAwake instead.
        object->SetActive(part.active);
        break;
    }
    case Part::Kind::Line:
    {
        auto* line = object->AddComponent<LineRenderer>();
        // For a line or a trail the size is not a width and height: x is the width at the start
        // and y the width at the end, so a size of (2, 0) tapers to a point.
        line->startWidth = part.size.x;
        line->endWidth = part.size.y;
        line->startColor = part.color;
        line->endColor = part.color;
        renderer = line;
        object->SetActive(part.active);
        break;
    }
    case Part::Kind::Trail:
    {
        auto* trail = object->AddComponent<TrailRenderer>();
        // Here lifetime is the trail's time, how long a stretch of it lasts behind the moving
        // object.
        trail->time = part.lifetime;
        trail->startWidth = part.size.x;
        trail->endWidth = part.size.y;
        trail->startColor = part.color;
        trail->endColor = Color(part.color.r, part.color.g, part.color.b, 0.0f);
        renderer = trail;
        break;
    }
    }
    renderer->sortingOrder = part.order;
    renderer->SetSharedMaterial(EntityPresenter::NewPlainSpriteMaterial());
    return object;
}

// Builds the parts in list order and indexes them by name for Resolve. With two parts of one name
// both objects are made, but the map keeps the later one. The pointers do not own the objects,
// which belong to the tree under root.
PartObjects BuildParts(Engine& engine, const std::vector<Part>& parts, Object& root)
{
    PartObjects objects;
    for (const Part& part : parts)
        objects[part.name] = BuildPart(engine, part, root);
    return objects;
}

// Returns null for a name that was not built, which is the usual result for an Instantiate step
// without a part.
Object* Find(const PartObjects& objects, const std::string& name)
{
    const auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

// Works on a copy of the step's effect, so a record can be built many times and each instance
// points at its own components. If no part is found, the effect is returned as it was read.
SeqEffect Resolve(const SpellVisualContent::SequencerStep& step, const PartObjects& objects)
{
    SeqEffect effect = step.effect;
    if (Object* object = Find(objects, step.part))
    {
        effect.particleSystem = object->GetComponent<ParticleSystem>();
        effect.renderer = object->GetComponent<ARenderer>();
        // A particle system is itself an ARenderer, so renderer is set in both cases and cannot
        // tell them apart; the particle pointer has to decide.
        effect.type = effect.particleSystem ? SeqEffect::Type::ParticleSystem : SeqEffect::Type::Renderer;
    }
    return effect;
}

// Keeps the order and number of the steps, including those that found no part.
std::vector<SeqEffect> Resolve(const std::vector<SpellVisualContent::SequencerStep>& steps,
                               const PartObjects& objects)
{
    std::vector<SeqEffect> effects;
    for (const auto& step : steps)
        effects.push_back(Resolve(step, objects));
    return effects;
}

// Same idea for instanced visuals, which also treat lines as a type of their own.
std::vector<InstEffect> Resolve(const std::vector<SpellVisualContent::InstanceStep>& steps,
                                const PartObjects& objects)
{
    std::vector<InstEffect> effects;
    for (const auto& step : steps)
    {
        InstEffect effect = step.effect;
        if (Object* object = Find(objects, step.part))
        {
            effect.particleSystem = object->GetComponent<ParticleSystem>();
            effect.lineRenderer = object->GetComponent<LineRenderer>();
            effect.renderer = object->GetComponent<ARenderer>();
            // Tested from the special to the general, since particle systems and lines are
            // renderers too. A Line part gives LineRenderer, while a Sprite or Trail part falls to
            // Renderer.
            effect.type = effect.particleSystem ? InstEffect::Type::ParticleSystem
                          : effect.lineRenderer ? InstEffect::Type::LineRenderer
                                                : InstEffect::Type::Renderer;
        }
        effects.push_back(std::move(effect));
    }
    return effects;
}

// The trails a projectile's visual hands over when the projectile ends.
void AddTrails(InstancedSpellVisualSystem& visual, const std::vector<Part>& parts, const PartObjects& objects)
{
    // A TrailRenderer is added whatever its flag says; a particle system only when its part has
    // trail set. Smoke marked as a trail is thus handed over, while a spark part without the flag
    // is not.
    for (const Part& part : parts)
    {
        Object* object = Find(objects, part.name);
        if (!object)
            continue;
        if (auto* trail = object->GetComponent<TrailRenderer>())
            visual.trails.emplace_back(trail);
        if (auto* particles = object->GetComponent<ParticleSystem>(); particles && part.trail)
            visual.psTrails.emplace_back(particles);
    }
}

} // namespace

SpellVisualContent SpellVisualContent::Load(const std::filesystem::path& contentFolder,
                                            JsonProblems& problems)
{
    SpellVisualContent content;
    // Relative to the content folder. The same text opens the file and begins the path of each
    // problem found in it.
    const std::string path = "staging/spell_visuals.json";
    // When the file yields no JSON, the content is returned with empty maps, and registering it
    // adds no templates.
    if (const std::optional<Json> root = JsonText::ReadFile(contentFolder / path, path, problems))
        content.Read(*root, path, problems);
    return content;
}

void SpellVisualContent::Read(const Json& root, const std::string& path, JsonProblems& problems)
{
    if (!root.is_object())
    {
        problems.Error(path, "expected an object of sections");
        return;
    }
    // An unknown section is reported, but the known ones are still read.
    for (const auto& [key, value] : root.items())
        if (key != "particles" && key != "visuals" && key != "marks" && key != "sequencers")
            problems.Error(path + "." + key, "unknown section");
    // The order of these calls does not matter to the readers themselves; what matters is that the
    // visuals are filled before the template check at the end.
    ReadSection(root, "particles", path, problems, m_particles, ReadPart);
    ReadSection(root, "visuals", path, problems, m_visuals, ReadVisual);
    ReadSection(root, "marks", path, problems, m_marks, ReadMark);
    ReadSection(root, "sequencers", path, problems, m_sequencers,
                [](const Json& value, const std::string& heroPath,
                   JsonProblems& heroProblems) -> std::optional<HeroSequencers>
                {
                    JsonReader<Json> reader(value, heroPath, heroProblems);
                    HeroSequencers hero;
                    // Both keys are optional, and the first letter picks the field: 'a' for
                    // active, otherwise passive. A refused record leaves its field empty.
                    for (const char* key : {"active", "passive"})
                        if (const Json* member = reader.Member(key))
                            (key[0] == 'a' ? hero.active : hero.passive) =
                                ReadSequencer(*member, reader.Path(key), heroProblems);
                    reader.ReportUnknownKeys();
                    if (!reader.ok())
                        return std::nullopt;
                    return hero;
                });
    // Instantiate steps refer to other records, which cannot be checked while a single step is
    // being read, so this waits until the sections are in. The name is looked up among the visuals
    // alone: the name of a particle or mark record is reported. The step itself stays in its
    // record.
    const auto checkTemplates = [&](const std::vector<SequencerStep>& steps, const std::string& owner)
    {
        for (const SequencerStep& step : steps)
            if (step.effect.mode == SeqEffect::Mode::Instantiate &&
                !m_visuals.count(step.effect.instantiateInfo.templateToInstanciate))
                problems.Error(owner,
                               "no visual \"" + step.effect.instantiateInfo.templateToInstanciate + "\"");
    };
    // Visits the six step lists of the active and the passive record of each hero, passing over a
    // record that is not there.
    for (const auto& [name, hero] : m_sequencers)
        for (const auto* record : {&hero.active, &hero.passive})
            if (*record)
                for (const auto* steps :
                     {&(*record)->characterStart, &(*record)->characterEnd, &(*record)->cast,
                      &(*record)->launch, &(*record)->targetStart, &(*record)->targetEnd})
                    checkTemplates(*steps, path + ".sequencers." + name);
}

// Covers the names taken directly from the JSON. Sequencer templates are not included, as they are
// registered under names made by SequencerTemplate. The maps compare with std::less<>, so a
// string_view can be looked up without making a string.
bool SpellVisualContent::HasTemplate(std::string_view name) const
{
    return m_particles.count(name) || m_visuals.count(name) || m_marks.count(name);
}

// The factories capture copies of name and record, so they do not depend on this object once
// registered, and a later change to the maps does not reach them. They ignore the Json argument
// and build under the parent they are given.
void SpellVisualContent::RegisterTemplates(Engine& engine) const
{
    TemplateRegistry& templates = engine.templates();
    for (const auto& [name, part] : m_particles)
        templates.Register(name,
                           [part = part](Engine& e, const Json&, Object* parent) -> Object*
                           {
                               // A bare particle record becomes a root with the record's name and
                               // one child called "particles". The part's position offsets that
                               // child and leaves the root where it is.
                               Object* root = e.CreateObject(part.name, parent);
                               Part copy = part;
                               copy.name = "particles";
                               // Raises a burst of 0 to 1, so that a record with no burst and a
                               // rate of 0 still emits a particle.
                               copy.burst = std::max(copy.burst, 1);
                               // Undoes the setting made by BuildPart: nothing else here would
                               // start this system.
                               BuildPart(e, copy, *root)->GetComponent<ParticleSystem>()->playOnAwake = true;
                               return root;
                           });
    for (const auto& [name, record] : m_visuals)
        templates.Register(name,
                           [name = name, record = record](Engine& e, const Json&, Object* parent) -> Object*
                           {
                               Object* root = e.CreateObject(name, parent);
                               // Parts come first, because Resolve needs the finished components
                               // to point at.
                               const PartObjects objects = BuildParts(e, record.parts, *root);
                               auto* visual = root->AddComponent<InstancedSpellVisualSystem>();
                               visual->detachOnStop = record.detachOnStop;
                               visual->destroyDelay = record.destroyDelay;
                               visual->effects = Resolve(record.effects, objects);
                               visual->stopEffects = Resolve(record.stopEffects, objects);
                               // Uses the same objects as the steps, so a trail handed over is the
                               // very one the effects play.
                               AddTrails(*visual, record.parts, objects);
                               return root;
                           });
    for (const auto& [name, record] : m_marks)
        templates.Register(name,
                           [name = name, record = record](Engine& e, const Json&, Object* parent) -> Object*
                           {
                               Object* root = e.CreateObject(name, parent);
                               const PartObjects objects = BuildParts(e, record.parts, *root);
                               auto* mark = root->AddComponent<MarkVisualSystem>();
                               mark->destroyDelay = record.destroyDelay;
                               mark->startEffects = Resolve(record.startEffects, objects);
                               mark->triggerEffects = Resolve(record.triggerEffects, objects);
                               // One stage is added per list in the record, in order, so the index
                               // of a stage matches its place in the JSON.
                               for (const auto& stage : record.stages)
                                   mark->m_markStages.push_back({Resolve(stage, objects)});
                               return root;
                           });
    // Registers up to two templates per hero. A record that is absent registers nothing, so a name
    // from SequencerTemplate is no proof that the template exists.
    for (const auto& [hero, sequencers] : m_sequencers)
        for (const bool passive : {false, true})
            if (const std::optional<SequencerRecord>& record =
                    passive ? sequencers.passive : sequencers.active)
                templates.Register(SequencerTemplate(hero, passive),
                                   [record = *record](Engine& e, const Json&, Object* parent) -> Object*
                                   { return &BuildSequencer(e, record, parent)->GetObject(); });
}

// The single source of sequencer template names: hero "abc" gives "spellVisual_abc", or
// "passiveSpellVisual_abc" for the passive. Code asking for such a template should take the name
// from here.
std::string SpellVisualContent::SequencerTemplate(std::string_view heroId, bool passive)
{
    return (passive ? "passiveSpellVisual_" : "spellVisual_") + std::string(heroId);
}

// Builds the parts once and lets the three visuals share them through one map. The returned
// component belongs to the new root object, which is where a caller finds the object itself.
SpellVisualSystem* SpellVisualContent::BuildSequencer(Engine& engine, const SequencerRecord& record,
                                                      Object* parent)
{
    Object* root = engine.CreateObject("spellVisual", parent);
    const PartObjects objects = BuildParts(engine, record.parts, *root);
    auto* sequencer = root->AddComponent<SpellVisualSystem>();
    // These groups are filled by position: first delay, second delay, first steps, second steps.
    // Two delays or two lists swapped by mistake would still compile, so keep the order in step
    // with the struct.
    sequencer->m_characterVisual = {record.characterStartDelay, record.characterEndDelay,
                                    Resolve(record.characterStart, objects),
                                    Resolve(record.characterEnd, objects)};
    sequencer->m_spellVisual = {record.castDelay, record.launchDelay, Resolve(record.cast, objects),
                                Resolve(record.launch, objects)};
    sequencer->m_targetVisual = {record.targetStartDelay, record.targetEndDelay,
                                 Resolve(record.targetStart, objects), Resolve(record.targetEnd, objects)};
    return sequencer;
}

} // namespace ostrel
