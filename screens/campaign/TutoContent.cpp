/*
 * Turns the tutorial document into phases and steps, from the top down: Load parses the file, Read
 * walks the phases, ReadPhase the steps, and ReadStep checks one step. Each level extends the path
 * it was given, so a problem names the exact place. A bad step refuses its whole phase, while a
 * bad phase leaves the others in place.
 */
#include "screens/campaign/TutoContent.h"

#include "engine/json/JsonEnumNames.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace ostrel
{

namespace
{

using Json = nlohmann::json;

// The names stand in the order of the enum's values, starting from the first one given:
// "LevelFinished" at index 3 matches the value 3. A new trigger needs its name at the same
// position and a larger count.
constexpr JsonEnumNames<ShowTriggerType, 4> kShowNames{
    ShowTriggerType::StartStep, {"StartStep", "ObjectTohighlightShow", "HeroPackAvailable", "LevelFinished"}};
constexpr JsonEnumNames<FinishTriggerType, 5> kFinishNames{
    FinishTriggerType::ButtonClick,
    {"ButtonClick", "AddCharacterToGrid", "HeroSelectedInList", "OnShowStep", "OpenPack"}};

std::optional<TutoContent::Step> ReadStep(const Json& value, const std::string& path, JsonProblems& problems)
{
    TutoContent::Step step;
    JsonReader<Json> reader(value, path, problems);
    reader.Read("highlight", step.highlight);
    reader.ReadInRange("position", step.position, 0.0f, 1.0f);
    reader.ReadEnum("show", step.show, kShowNames);
    reader.ReadEnum("finish", step.finish, kFinishNames);
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    // Without a control the step could never show or never end.
    const bool needsControl =
        step.show == ShowTriggerType::ObjectTohighlightShow || step.finish == FinishTriggerType::ButtonClick;
    // A step shown by LevelFinished and ended by OnShowStep passes with an empty highlight.
    if (needsControl && step.highlight.empty())
    {
        problems.Error(path + ".highlight", "this step's triggers need a control to highlight");
        return std::nullopt;
    }
    return step;
}

std::optional<TutoContent::Phase> ReadPhase(const Json& value, const std::string& path,
                                            JsonProblems& problems)
{
    TutoContent::Phase phase;
    JsonReader<Json> reader(value, path, problems);
    reader.Require("saveStep", phase.saveStep);
    reader.ReadInRange("minimumHeroes", phase.minimumHeroes, 0, 5);
    const Json* steps = reader.Member("steps");
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    if (!steps || !steps->is_array() || steps->empty())
    {
        problems.Error(path + ".steps", "expected a list of steps");
        return std::nullopt;
    }
    bool ok = true;
    for (std::size_t i = 0; i < steps->size(); ++i)
    {
        std::optional<TutoContent::Step> step =
            ReadStep((*steps)[i], path + ".steps[" + std::to_string(i) + "]", problems);
        // A refused step does not stop the loop, so the problems of later steps are reported in
        // the same pass.
        ok = ok && step.has_value();
        if (step)
            phase.steps.push_back(*step);
    }
    // Checked only when every step was accepted, since a dropped step would make the list too
    // short to judge the index. With three steps, 0 to 2 pass and 3 is refused.
    if (ok && (phase.saveStep < 0 || phase.saveStep >= static_cast<int>(phase.steps.size())))
    {
        problems.Error(path + ".saveStep", "names no step of the phase");
        ok = false;
    }
    return ok ? std::optional(phase) : std::nullopt;
}

} // namespace

TutoContent TutoContent::Load(const std::filesystem::path& contentFolder, JsonProblems& problems)
{
    const std::string path = kPath;
    if (const std::optional<Json> document = JsonText::ReadFile(contentFolder / path, path, problems))
        return Read(*document, path, problems);
    // With no document the result has no phases, just as when "phases" is not a list.
    return {};
}

TutoContent TutoContent::Read(const Json& document, const std::string& path, JsonProblems& problems)
{
    TutoContent content;
    JsonReader<Json> reader(document, path, problems);
    const Json* phases = reader.Member("phases");
    reader.ReportUnknownKeys();
    if (!phases || !phases->is_array())
    {
        problems.Error(path + ".phases", "expected a list of phases");
        return content;
    }
    // Refused phases close up the list: if phases[1] is refused, the document's phases[2] is
    // stored at index 1, so stored indices can differ from those in the problem paths.
    for (std::size_t i = 0; i < phases->size(); ++i)
        if (std::optional<Phase> phase =
                ReadPhase((*phases)[i], path + ".phases[" + std::to_string(i) + "]", problems))
            content.m_phases.push_back(*phase);
    return content;
}

} // namespace ostrel
