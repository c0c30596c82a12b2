// The shipped asset registry and models with their templates registered on an engine, for the
// battlefield's presentation tests.
#pragma once

#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/json/JsonProblems.h"
#include "progression/GameAssets.h"
#include "staging/BackgroundManagerBuilder.h"
#include "staging/ModelTemplates.h"

#include <string>
#include <vector>

namespace ostrel::testing
{

struct StagingContent
{
    // Loads the shipped content and registers every model, squad figure and backdrop on `engine`;
    // `extraHeroes` (a JSON list in the format of assets/characters.json) joins the shipped heroes.
    explicit StagingContent(Engine& engine, const std::string& extraHeroes = "[]")
    {
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.ReadCharacters(nlohmann::json::parse(extraHeroes), "extra heroes", errors);
        assets.Initialize();
        models = ModelTemplates::Load(ContentFolder::Path(), problems);
        models.Register(engine.templates(), assets, problems);
        BackgroundManagerBuilder::RegisterBackdropTemplates(engine.templates(), assets);
    }

    std::vector<std::string> errors;
    JsonProblems problems;
    GameAssets assets;
    ModelTemplates models;
};

} // namespace ostrel::testing
