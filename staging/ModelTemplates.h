// The character models of every shipped hero and monster (their records of
// content/staging/models.json) and the templates built from them: each fighter's model and each
// hero's squad figure.
#pragma once

#include "combat/CharacterModelRecord.h"
#include "engine/json/JsonProblems.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CharacterModel;
class Engine;
class GameAssets;
class Object;
class TemplateRegistry;

class ModelTemplates
{
public:
    // Reads `contentFolder`/staging/models.json; every problem goes to `problems` with its path
    // ("staging/models.json[3].parts[0].size"), and a refused record is left out.
    [[nodiscard]] static ModelTemplates Load(const std::filesystem::path& contentFolder,
                                             JsonProblems& problems);
    // Appends the records of one parsed list; `path` names it in problems.
    void Read(const nlohmann::json& list, const std::string& path, JsonProblems& problems);

    const std::vector<CharacterModelRecord>& records() const { return m_records.records(); }
    // The record of an id, or nullptr.
    const CharacterModelRecord* Find(std::string_view id) const { return m_records.Find(id); }

    // Registers the model template of every hero (its asset's `characterModel`) and monster
    // (MonsterModelTemplate) of `assets`, and every hero's squad figure (`squadFightEntity`), each
    // built from the fighter's record. A fighter without a record gets no templates and a problem.
    void Register(TemplateRegistry& templates, const GameAssets& assets, JsonProblems& problems) const;

    // The model template name of a monster: "model_<MonsterId>".
    static std::string MonsterModelTemplate(std::string_view monsterId);
    // The model template of any fighter id (a hero's asset first, then a monster's); empty when
    // neither knows the id.
    static std::string ModelTemplateOf(const GameAssets& assets, std::string_view fighterId);

    // Builds the model of `record` under `parent`: a root with the animator (procedural pose on),
    // the sorter listing every part and the passive visual, and a child per part.
    static CharacterModel* BuildModel(Engine& engine, const CharacterModelRecord& record, Object* parent);
    // Builds a squad figure of `record` under `parent`: its model, hit effect and projectile spawn.
    static Object* BuildSquadFigure(Engine& engine, const CharacterModelRecord& record, Object* parent);

private:
    CharacterModelRecords m_records;
};

} // namespace ostrel
