// The character models' authored records, read from content/staging/models.json: each fighter's
// art and the timing of its attack animations, which the fight reads at spawn whether or not a
// model is drawn.
//
//   {"id": "Kops", "autoAttackClip": "Kops_Attack", "autoAttackClipLength": 0.8,
//    "attackCastTime": 0.3, "passiveAttackCastTime": 0.3, "attackAnimationMultiplier": 1,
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

// Every record of the models file, in file order, ids unique.
class CharacterModelRecords
{
public:
    // The models file under a content folder.
    static constexpr const char* kPath = "staging/models.json";

    // Reads `contentFolder`/staging/models.json; every problem goes to `problems` with its path
    // ("staging/models.json[3].parts[0].size"), and a refused record is left out.
    [[nodiscard]] static CharacterModelRecords Load(const std::filesystem::path& contentFolder,
                                                    JsonProblems& problems);
    // Appends the records of one parsed list; `path` names it in problems.
    void Read(const nlohmann::json& list, const std::string& path, JsonProblems& problems);

    const std::vector<CharacterModelRecord>& records() const { return m_records; }
    // The record of an id, or nullptr.
    const CharacterModelRecord* Find(std::string_view id) const;

private:
    std::vector<CharacterModelRecord> m_records;
};

} // namespace ostrel
