// The character models of every shipped hero and monster, read from content/staging/models.json,
// and the templates built from them: each fighter's model and each hero's squad figure.
//
//   {"id": "Kops", "autoAttackClip": "Kops_Attack", "autoAttackClipLength": 0.8,
//    "attackCastTime": 0.3, "passiveAttackCastTime": 0.3,
//    "parts": [{"name": "body", "sprite": "ui/rounded", "order": 10, "position": [0, 0.55],
//               "size": [0.7, 0.8], "color": [0.8, 0.3, 0.2]}, ...]}
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/json/JsonProblems.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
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

// One model as authored.
struct CharacterModelRecord
{
    enum class PassiveVisual
    {
        None = 0,
        Ren = 1, ///< particles following the passive
        Wei = 2, ///< the "weapon" part glowing with the passive
    };

    // One sprite of the model, painted by name.
    struct Part
    {
        std::string name;
        std::string sprite;
        std::int32_t order = 0; ///< base drawing order inside the model's band
        Vec2 position;          ///< world units above the feet
        Vec2 size{1.0f, 1.0f};  ///< world units
        Color color = Color::White();
    };

    static constexpr std::size_t kMinParts = 3;
    static constexpr std::size_t kMaxParts = 8;

    std::string id; ///< the hero's or monster's id
    std::vector<Part> parts;
    std::string autoAttackClip;
    float autoAttackClipLength = 0.0f; ///< seconds at speed 1; 0 without the clip
    float attackCastTime = 0.0f;       ///< seconds
    float attackAnimationMultiplier = 1.0f;
    std::string passiveAutoAttackClip;
    float passiveAutoAttackClipLength = 0.0f;
    float passiveAttackCastTime = 0.0f;
    PassiveVisual passiveVisual = PassiveVisual::None;
};

class ModelTemplates
{
public:
    // Reads `contentFolder`/staging/models.json; every problem goes to `problems` with its path
    // ("staging/models.json[3].parts[0].size"), and a refused record is left out.
    [[nodiscard]] static ModelTemplates Load(const std::filesystem::path& contentFolder,
                                             JsonProblems& problems);
    // Appends the records of one parsed list; `path` names it in problems.
    void Read(const nlohmann::json& list, const std::string& path, JsonProblems& problems);

    const std::vector<CharacterModelRecord>& records() const { return m_records; }
    // The record of an id, or nullptr.
    const CharacterModelRecord* Find(std::string_view id) const;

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
    std::vector<CharacterModelRecord> m_records;
};

} // namespace ostrel
