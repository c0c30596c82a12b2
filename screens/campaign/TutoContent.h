// The authored tutorial of content/campaign/tutorial.json: its phases in order, each an ordered
// list of steps naming the control they highlight by its place in the main canvas.
#pragma once

#include "engine/json/JsonProblems.h"
#include "screens/campaign/TutoManager.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace ostrel
{

class TutoContent
{
public:
    static constexpr const char* kPath = "campaign/tutorial.json";

    struct Step
    {
        // "<screen object>/<control object>" under the main canvas; empty for no highlight.
        std::string highlight;
        float position = 0.5f;
        ShowTriggerType show = ShowTriggerType::StartStep;
        FinishTriggerType finish = FinishTriggerType::OnShowStep;
    };
    struct Phase
    {
        int saveStep = 0;
        // Heroes the account must own for the phase to make sense; with fewer it is passed over.
        int minimumHeroes = 0;
        std::vector<Step> steps;
    };

    // Reads `contentFolder`/campaign/tutorial.json; every problem goes to `problems` with its path
    // ("campaign/tutorial.json.phases[1].steps[0].finish"), and a refused phase is left out.
    [[nodiscard]] static TutoContent Load(const std::filesystem::path& contentFolder, JsonProblems& problems);
    // Reads one parsed document; `path` names it in problems.
    [[nodiscard]] static TutoContent Read(const nlohmann::json& document, const std::string& path,
                                          JsonProblems& problems);

    const std::vector<Phase>& phases() const { return m_phases; }

private:
    std::vector<Phase> m_phases;
};

} // namespace ostrel
