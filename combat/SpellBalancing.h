// The balancing spreadsheet's import (authoring only): fills a hero's spell, effect and passive
// numbers from one spreadsheet row, by the columns the assets name, editing the content file's
// JSON so everything else stays as written. Problems are log lines; the import goes on.
#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class SpellBalancing
{
public:
    using Json = nlohmann::ordered_json;
    using Row = std::vector<std::string>;

    // `content` is the whole content file; it must outlive the import.
    explicit SpellBalancing(Json& content);

    // Imports one row into the assets the content's balancing section lists for the hero named
    // by cell 0. False (with a warning line) when no hero of that name is listed.
    bool ImportRow(const Row& row);

    // The single steps, by content id. The hero's base spell also takes its name and description
    // from cells 2 and 3.
    void SetSpellBalancingValues(const std::string& spellId, const Row& row, bool isBaseSpell);
    void SetEffectBalancingValues(const std::string& effectId, const Row& row);
    void SetPassiveBalancingValues(const std::string& passiveId, const Row& row);
    // One scaled value held by the asset `assetName`; `simple` values have no sub-values and
    // expect rank lists.
    static void SetScalingBalancingValues(Json& scaling, const Row& row, bool simple,
                                          const std::string& assetName);

private:
    Json* Find(std::string_view section, const std::string& id);
    void ImportAreaOfEffect(Json& aoe, const Row& row, const std::string& parentId);
    void ImportFollowUp(const Json& recursion, const Row& row, const std::string& parentId);

    Json& m_content;
    // Spells already imported for the current row: a spell is imported once, so content whose
    // spells cast each other cannot make the import recurse without end.
    std::set<std::string> m_importedSpells;
};

} // namespace ostrel
