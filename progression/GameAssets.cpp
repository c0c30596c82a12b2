#include "progression/GameAssets.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "progression/rules/CatalogNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

namespace ostrel
{

namespace
{

constexpr std::size_t kRarityCount = 6;
constexpr std::size_t kClassCount = 7; // ClassType 0 to 6; All has no row
constexpr std::size_t kFactionCount = 5;
constexpr std::size_t kMinimumRewardSprites = 3; // the hub shows the stage before the last two

constexpr auto kFactionNames =
    JsonEnumNamesTo<FactionType::Louxan>({"Quetzal", "Norn", "Xian", "Olympus", "Louxan"});
static_assert(kFactionNames.names().size() == kFactionCount &&
              CatalogNames::kRarities.names().size() == kRarityCount);

constexpr auto kStatRowNames = JsonEnumNamesTo<GameAssets::StatRow::defense>({
    "abilityPower",
    "armor",
    "armorPen",
    "attackDamage",
    "attackSpeed",
    "critChance",
    "critDamage",
    "dodgeChance",
    "energyGained",
    "lifeSteal",
    "magicPenetration",
    "magicResistance",
    "range",
    "moveSpeed",
    "tenacity",
    "damageTakenEnergyGain",
    "healMultiplier",
    "healthPoints",
    "damageTakenMultiplier",
    "totalPower",
    "level",
    "cumulativeStrength",
    "energy",
    "defense",
});
static_assert(kStatRowNames.names().size() == GameAssets::kStatRowCount);

// Reads the members of one content record, each required and checked; its problems join the error
// list as "<path>.<key>: <what>" when the reader is done.
class RecordReader
{
public:
    RecordReader(const nlohmann::json& object, std::string path, std::vector<std::string>& errors,
                 std::initializer_list<std::string_view> keys)
        : m_in(object, std::move(path), m_problems), m_errors(errors), m_errorsBefore(errors.size())
    {
        if (m_in.CheckObject())
            JsonReader<nlohmann::json>::ReportUnknownKeys(object, keys, m_in.path(), m_problems);
    }
    ~RecordReader() { m_problems.AppendLinesTo(m_errors); }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // True while neither this record nor anything read inside it found a problem.
    bool ok() const { return m_problems.empty() && m_errors.size() == m_errorsBefore; }
    const std::string& path() const { return m_in.path(); }

    // Any text, empty included.
    void Text(const char* key, std::string& out)
    {
        if (Member(key))
            m_in.Read(key, out);
    }
    // A sprite name, never empty.
    void Sprite(const char* key, std::string& out)
    {
        std::string name;
        if (!Member(key) || !m_in.Read(key, name))
            return;
        if (name.empty())
            Error(Key(key), "expected a non-empty name");
        else
            out = std::move(name);
    }
    // A template name; empty when there is none.
    void Template(const char* key, std::string& out) { Text(key, out); }

    // "[r, g, b, a]" (or "[r, g, b]", alpha 1) with channels from 0 to 1.
    void Colour(const char* key, Color& out)
    {
        const auto* value = Member(key);
        if (!value)
            return;
        std::vector<float> channels;
        const bool read =
            JsonValue::Get(*value, channels) && (channels.size() == 3 || channels.size() == 4) &&
            std::all_of(channels.begin(), channels.end(), [](float c) { return c >= 0.0f && c <= 1.0f; });
        if (read)
            out = Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
        else
            Error(Key(key), "expected a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
    }

    // True when the member names one of `names`.
    template <class E, std::size_t N>
    bool Enum(const char* key, const JsonEnumNames<E, N>& names, E& out)
    {
        return Member(key) && m_in.ReadEnum(key, out, names);
    }
    // A class that has assets of its own: any but All.
    bool Class(const char* key, ClassType& out)
    {
        ClassType read = out;
        if (!Enum(key, CatalogNames::kClasses, read))
            return false;
        if (read == ClassType::All)
        {
            Error(Key(key), "All has no assets of its own");
            return false;
        }
        out = read;
        return true;
    }

    // The member; nullptr, with a problem, when it is missing.
    const nlohmann::json* Member(const char* key)
    {
        if (!m_in.object().is_object())
            return nullptr;
        const auto* found = m_in.Member(key);
        if (!found)
            Error(Key(key), "missing");
        return found;
    }

    std::string Key(const char* key) const { return m_in.Path(key); }
    void Error(std::string path, std::string text) { m_in.Error(std::move(path), std::move(text)); }

private:
    JsonProblems m_problems;
    JsonReader<nlohmann::json> m_in;
    std::vector<std::string>& m_errors;
    std::size_t m_errorsBefore;
};

void ReadSpriteList(const nlohmann::json* list, const std::string& path, std::size_t minimum,
                    std::vector<std::string>& out, std::vector<std::string>& errors)
{
    if (list == nullptr)
        return;
    if (!list->is_array() || list->size() < minimum)
    {
        errors.push_back(path + ": expected a list of at least " + std::to_string(minimum) + " sprite names");
        return;
    }
    std::vector<std::string> sprites;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const auto& sprite = (*list)[i];
        if (!sprite.is_string() || sprite.get<std::string>().empty())
        {
            errors.push_back(path + "[" + std::to_string(i) + "]: expected a non-empty name");
            return;
        }
        sprites.push_back(sprite.get<std::string>());
    }
    out = std::move(sprites);
}

std::vector<GameAssets::GradientKey> ReadGradient(const nlohmann::json* value, const std::string& path,
                                                  std::vector<std::string>& errors)
{
    if (value == nullptr)
        return {};
    if (!value->is_array() || value->size() < 2)
    {
        errors.push_back(path + ": expected a list of at least two keys");
        return {};
    }
    std::vector<GameAssets::GradientKey> keys;
    for (std::size_t i = 0; i < value->size(); ++i)
    {
        RecordReader key((*value)[i], path + "[" + std::to_string(i) + "]", errors, {"time", "color"});
        GameAssets::GradientKey read;
        key.Colour("color", read.color);
        if (const auto* time = key.Member("time"))
        {
            const bool inOrder = time->is_number() &&
                                 time->get<double>() >= (keys.empty() ? 0.0 : keys.back().time) &&
                                 time->get<double>() <= 1.0;
            if (inOrder)
                read.time = time->get<float>();
            else
                key.Error(key.Key("time"), "expected a time from 0 to 1, not below the key before");
        }
        if (!key.ok())
            return {};
        keys.push_back(read);
    }
    return keys;
}

// Reads a table that is read by enum position: exactly `rows.size()` rows, each naming its own
// enum value in `typeKey`, in order. A row with a problem keeps its default.
template <class Row>
void ReadPositionalTable(
    const nlohmann::json* table, const std::string& path, std::vector<Row>& rows,
    const std::function<bool(const nlohmann::json&, const std::string&, std::size_t, Row&)>& readRow,
    std::vector<std::string>& errors)
{
    if (table == nullptr)
        return;
    if (!table->is_array() || table->size() != rows.size())
    {
        errors.push_back(path + ": expected a list of exactly " + std::to_string(rows.size()) +
                         " rows, in enum order");
        if (!table->is_array())
            return;
    }
    for (std::size_t i = 0; i < std::min(rows.size(), table->size()); ++i)
    {
        Row row = rows[i];
        if (readRow((*table)[i], path + "[" + std::to_string(i) + "]", i, row))
            rows[i] = std::move(row);
    }
}

// Reads the row's enum member and checks it names the row's position.
template <class E, std::size_t N>
void RequirePosition(RecordReader& reader, const char* key, const JsonEnumNames<E, N>& names,
                     std::size_t index, const E& out)
{
    E value = out;
    if (reader.Enum(key, names, value) &&
        static_cast<std::int64_t>(value) != static_cast<std::int64_t>(index))
        reader.Error(reader.Key(key), "row " + std::to_string(index) + " is for " +
                                          std::string(names.Name(static_cast<E>(index))));
}

GameAssets::DamageIndicatorInfo ReadDamageIndicatorInfo(const nlohmann::json* value, const std::string& path,
                                                        std::vector<std::string>& errors)
{
    GameAssets::DamageIndicatorInfo info;
    if (value == nullptr)
        return info;
    RecordReader reader(*value, path, errors, {"color", "secondaryColor", "outlineColor", "icon"});
    reader.Colour("color", info.color);
    reader.Colour("secondaryColor", info.secondaryColor);
    reader.Colour("outlineColor", info.outlineColor);
    reader.Template("icon", info.icon);
    return reader.ok() ? info : GameAssets::DamageIndicatorInfo{};
}

GameAssets::SpecialEffectIndicatorInfo
ReadSpecialEffectInfo(const nlohmann::json* value, const std::string& path, std::vector<std::string>& errors)
{
    GameAssets::SpecialEffectIndicatorInfo info;
    if (value == nullptr)
        return info;
    RecordReader reader(*value, path, errors, {"name", "color", "secondaryColor", "outlineColor", "icon"});
    reader.Text("name", info.name);
    reader.Colour("color", info.color);
    reader.Colour("secondaryColor", info.secondaryColor);
    reader.Colour("outlineColor", info.outlineColor);
    reader.Template("icon", info.icon);
    return reader.ok() ? info : GameAssets::SpecialEffectIndicatorInfo{};
}

// Appends each sound record of a per-id list; an id the lists already hold is reported and the
// record still appended, so the later entry is the one found.
template <class Record>
void ReadIdList(const nlohmann::json& list, const std::string& path, std::vector<Record>& out,
                const std::function<bool(RecordReader&, Record&)>& readRecord,
                std::initializer_list<std::string_view> keys, std::vector<std::string>& errors)
{
    if (!list.is_array())
    {
        errors.push_back(path + ": expected a list of records");
        return;
    }
    std::set<std::string, std::less<>> ids;
    for (const auto& record : out)
        ids.insert(record.name);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        RecordReader reader(list[i], path + "[" + std::to_string(i) + "]", errors, keys);
        Record record;
        reader.Sprite("name", record.name);
        if (!readRecord(reader, record) || !reader.ok())
            continue;
        if (!ids.insert(record.name).second)
            reader.Error(reader.Key("name"),
                         "\"" + record.name + "\" is listed twice; the later entry is used");
        out.push_back(std::move(record));
    }
}

template <class Record>
const Record* Find(const std::map<std::string, Record, std::less<>>& map, std::string_view id)
{
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

template <class Record>
const Record* FindOrReport(const std::map<std::string, Record, std::less<>>& map, std::string_view id,
                           const char* kind)
{
    const Record* record = Find(map, id);
    if (record == nullptr)
        Log::Error(std::string("GameAssets - no ") + kind + " assets for \"" + std::string(id) + "\"");
    return record;
}

} // namespace

const std::array<std::string_view, GameAssets::kStatRowCount>& GameAssets::StatRowNames()
{
    return kStatRowNames.names();
}

GameAssets::GameAssets()
    : m_raritys(kRarityCount), m_classes(kClassCount), m_factions(kFactionCount), m_stats(kStatRowCount)
{
    for (std::size_t i = 0; i < kRarityCount; ++i)
        m_raritys[i].rarityType = static_cast<RarityType>(i);
    for (std::size_t i = 0; i < kClassCount; ++i)
        m_classes[i].classType = static_cast<ClassType>(i);
    for (std::size_t i = 0; i < kFactionCount; ++i)
        m_factions[i].factionType = static_cast<FactionType>(i);
}

GameAssets GameAssets::Load(const std::filesystem::path& contentFolder, std::vector<std::string>& errors)
{
    GameAssets assets;
    const auto read = [&](const char* file, auto member)
    {
        const std::string path = std::string("assets/") + file;
        JsonProblems problems;
        const auto parsed = JsonText::ReadFile(contentFolder / "assets" / file, path, problems);
        problems.AppendLinesTo(errors);
        if (parsed)
            (assets.*member)(*parsed, path, errors);
    };
    read("tables.json", &GameAssets::ReadTables);
    read("characters.json", &GameAssets::ReadCharacters);
    read("monsters.json", &GameAssets::ReadMonsters);
    read("items.json", &GameAssets::ReadItems);
    read("currencies.json", &GameAssets::ReadCurrencies);
    return assets;
}

void GameAssets::ReadTables(const nlohmann::json& tables, const std::string& path,
                            std::vector<std::string>& errors)
{
    RecordReader reader(tables, path, errors,
                        {"raritys", "classes", "factions", "avatars", "specialEffects", "stats",
                         "rewardSprites", "damageIndicator", "miscEffects"});

    ReadPositionalTable<Rarity>(
        reader.Member("raritys"), path + ".raritys", m_raritys,
        [&](const nlohmann::json& value, const std::string& rowPath, std::size_t index, Rarity& row)
        {
            RecordReader r(value, rowPath, errors,
                           {"rarityType", "rarityColor", "rarityDiamondSprite", "rarityLevelParticleSystem",
                            "rarityVaultPackParticleSystem"});
            RequirePosition(r, "rarityType", CatalogNames::kRarities, index, row.rarityType);
            r.Colour("rarityColor", row.rarityColor);
            r.Sprite("rarityDiamondSprite", row.rarityDiamondSprite);
            r.Template("rarityLevelParticleSystem", row.rarityLevelParticleSystem);
            r.Template("rarityVaultPackParticleSystem", row.rarityVaultPackParticleSystem);
            return r.ok();
        },
        errors);

    ReadPositionalTable<Class>(
        reader.Member("classes"), path + ".classes", m_classes,
        [&](const nlohmann::json& value, const std::string& rowPath, std::size_t index, Class& row)
        {
            RecordReader r(value, rowPath, errors,
                           {"classType", "classDescription", "classIconSprite", "classIconOutline",
                            "goldenClassIconSprite", "classColor"});
            // All has no row: it cannot be any row's class.
            RequirePosition(r, "classType", CatalogNames::kClasses, index, row.classType);
            r.Text("classDescription", row.classDescription);
            r.Sprite("classIconSprite", row.classIconSprite);
            r.Sprite("classIconOutline", row.classIconOutline);
            r.Sprite("goldenClassIconSprite", row.goldenClassIconSprite);
            r.Colour("classColor", row.classColor);
            return r.ok();
        },
        errors);

    ReadPositionalTable<Faction>(
        reader.Member("factions"), path + ".factions", m_factions,
        [&](const nlohmann::json& value, const std::string& rowPath, std::size_t index, Faction& row)
        {
            RecordReader r(value, rowPath, errors,
                           {"factionType", "factionColor", "factionDescription", "background",
                            "factionIconSprite", "factionStoryIconSprite", "factionStorySprite"});
            RequirePosition(r, "factionType", kFactionNames, index, row.factionType);
            r.Colour("factionColor", row.factionColor);
            r.Text("factionDescription", row.factionDescription);
            r.Template("background", row.background);
            r.Sprite("factionIconSprite", row.factionIconSprite);
            r.Sprite("factionStoryIconSprite", row.factionStoryIconSprite);
            r.Sprite("factionStorySprite", row.factionStorySprite);
            return r.ok();
        },
        errors);

    ReadPositionalTable<StatsInfo>(
        reader.Member("stats"), path + ".stats", m_stats,
        [&](const nlohmann::json& value, const std::string& rowPath, std::size_t index, StatsInfo& row)
        {
            RecordReader r(value, rowPath, errors,
                           {"stat", "name", "shortName", "icon", "iconOutline", "color", "gradientColor"});
            StatRow stat = static_cast<StatRow>(index);
            RequirePosition(r, "stat", kStatRowNames, index, stat);
            r.Text("name", row.name);
            r.Text("shortName", row.shortName);
            r.Sprite("icon", row.icon);
            r.Sprite("iconOutline", row.iconOutline);
            r.Colour("color", row.color);
            row.gradientColor = ReadGradient(r.Member("gradientColor"), r.Key("gradientColor"), errors);
            return r.ok();
        },
        errors);

    ReadSpriteList(reader.Member("avatars"), path + ".avatars", 1, m_avatars, errors);
    ReadSpriteList(reader.Member("rewardSprites"), path + ".rewardSprites", kMinimumRewardSprites,
                   m_rewardSprites, errors);

    if (const auto* effects = reader.Member("specialEffects"))
    {
        const std::string effectsPath = path + ".specialEffects";
        RecordReader r(*effects, effectsPath, errors,
                       {"stun", "root", "disarm", "silence", "stasis", "immortality", "stealth",
                        "mindControl", "overCharged"});
        const auto info = [&](const char* key)
        { return ReadSpecialEffectInfo(r.Member(key), r.Key(key), errors); };
        m_specialEffects = {info("stun"),    info("root"),        info("disarm"),
                            info("silence"), info("stasis"),      info("immortality"),
                            info("stealth"), info("mindControl"), info("overCharged")};
    }
    if (const auto* indicators = reader.Member("damageIndicator"))
    {
        RecordReader r(*indicators, path + ".damageIndicator", errors,
                       {"physicalDamage", "magicalDamage", "heal", "physicalCrit", "magicalCrit", "shield",
                        "trueDamage"});
        const auto info = [&](const char* key)
        { return ReadDamageIndicatorInfo(r.Member(key), r.Key(key), errors); };
        m_damageIndicator = {info("physicalDamage"), info("magicalDamage"), info("heal"),
                             info("physicalCrit"),   info("magicalCrit"),   info("shield"),
                             info("trueDamage")};
    }
    if (const auto* misc = reader.Member("miscEffects"))
    {
        RecordReader r(*misc, path + ".miscEffects", errors, {"smokeImpact"});
        r.Template("smokeImpact", m_miscEffects.smokeImpact);
    }
}

void GameAssets::ReadCharacters(const nlohmann::json& list, const std::string& path,
                                std::vector<std::string>& errors)
{
    ReadIdList<CharacterAssetsSO>(
        list, path, m_characters,
        [](RecordReader& r, CharacterAssetsSO& record)
        {
            r.Text("title", record.title);
            r.Text("story", record.story);
            r.Enum("factionType", kFactionNames, record.factionType);
            r.Class("classType", record.classType);
            r.Sprite("characterSprite", record.characterSprite);
            r.Sprite("characterPreviewSprite", record.characterPreviewSprite);
            r.Sprite("characterPortraitSprite", record.characterPortraitSprite);
            r.Sprite("spellSprite", record.spellSprite);
            r.Sprite("passiveSprite", record.passiveSprite);
            r.Template("characterPreview", record.characterPreview);
            r.Template("characterEntity", record.characterEntity);
            r.Template("characterModel", record.characterModel);
            r.Template("squadFightEntity", record.squadFightEntity);
            return true;
        },
        {"name", "title", "story", "factionType", "classType", "characterSprite", "characterPreviewSprite",
         "characterPortraitSprite", "spellSprite", "passiveSprite", "characterPreview", "characterEntity",
         "characterModel", "squadFightEntity"},
        errors);
}

void GameAssets::ReadMonsters(const nlohmann::json& list, const std::string& path,
                              std::vector<std::string>& errors)
{
    ReadIdList<MonsterAssetsSO>(
        list, path, m_monsters,
        [&errors](RecordReader& r, MonsterAssetsSO& record)
        {
            r.Class("classType", record.classType);
            r.Template("monsterPreview", record.monsterPreview);
            r.Template("monsterEntity", record.monsterEntity);
            r.Sprite("monsterPortraitSprite", record.monsterPortraitSprite);
            if (const auto* hsv = r.Member("hsvSpriteColor"))
            {
                const bool triple = hsv->is_array() && hsv->size() == 3 &&
                                    std::all_of(hsv->begin(), hsv->end(),
                                                [](const nlohmann::json& v)
                                                { return v.is_number() && std::isfinite(v.get<double>()); });
                if (!triple)
                {
                    errors.push_back(r.Key("hsvSpriteColor") + ": expected [hue, saturation, value]");
                    return false;
                }
                record.hsvSpriteColor = {(*hsv)[0].get<float>(), (*hsv)[1].get<float>(),
                                         (*hsv)[2].get<float>()};
            }
            return true;
        },
        {"name", "classType", "monsterPreview", "monsterEntity", "monsterPortraitSprite", "hsvSpriteColor"},
        errors);
}

void GameAssets::ReadItems(const nlohmann::json& list, const std::string& path,
                           std::vector<std::string>& errors)
{
    ReadIdList<ItemAssets>(
        list, path, m_items,
        [](RecordReader& r, ItemAssets& record)
        {
            r.Sprite("sprite", record.sprite);
            return true;
        },
        {"name", "sprite"}, errors);
}

void GameAssets::ReadCurrencies(const nlohmann::json& list, const std::string& path,
                                std::vector<std::string>& errors)
{
    ReadIdList<CurrencyAssets>(
        list, path, m_currencies,
        [](RecordReader& r, CurrencyAssets& record)
        {
            r.Sprite("sprite", record.sprite);
            r.Colour("color", record.color);
            return true;
        },
        {"name", "sprite", "color"}, errors);
}

void GameAssets::Initialize()
{
    for (const auto& asset : m_characters)
        m_characterAssets.insert_or_assign(asset.name, asset);
    for (const auto& asset : m_monsters)
        m_monsterAssets.insert_or_assign(asset.name, asset);
    for (const auto& asset : m_items)
        m_itemAssets.insert_or_assign(asset.name, asset);
    for (const auto& asset : m_currencies)
        m_currencyAssets.insert_or_assign(asset.name, asset);
}

const GameAssets::CharacterAssetsSO* GameAssets::GetCharacterAssets(std::string_view heroId) const
{
    return FindOrReport(m_characterAssets, heroId, "character");
}

const GameAssets::MonsterAssetsSO* GameAssets::GetMonsterAssets(std::string_view monsterId) const
{
    return FindOrReport(m_monsterAssets, monsterId, "monster");
}

const GameAssets::ItemAssets* GameAssets::GetItemAssets(std::string_view itemId) const
{
    return FindOrReport(m_itemAssets, itemId, "item");
}

const GameAssets::CurrencyAssets* GameAssets::GetCurrencyAssets(std::string_view currencyCode) const
{
    return FindOrReport(m_currencyAssets, currencyCode, "currency");
}

const GameAssets::CharacterAssetsSO* GameAssets::TryGetCharacterAssets(std::string_view heroId) const
{
    return Find(m_characterAssets, heroId);
}

const GameAssets::MonsterAssetsSO* GameAssets::TryGetMonsterAssets(std::string_view monsterId) const
{
    return Find(m_monsterAssets, monsterId);
}

const GameAssets::ItemAssets* GameAssets::TryGetItemAssets(std::string_view itemId) const
{
    return Find(m_itemAssets, itemId);
}

const GameAssets::CurrencyAssets* GameAssets::TryGetCurrencyAssets(std::string_view currencyCode) const
{
    return Find(m_currencyAssets, currencyCode);
}

const GameAssets::Rarity& GameAssets::GetRarity(RarityType rarity) const
{
    const auto index = static_cast<std::size_t>(rarity);
    OSTREL_REQUIRE(index < m_raritys.size(), "rarity outside RarityType");
    return m_raritys[index];
}

const GameAssets::Class& GameAssets::GetClass(ClassType classType) const
{
    OSTREL_REQUIRE(classType != ClassType::All, "ClassType::All has no class row");
    const auto index = static_cast<std::size_t>(classType);
    OSTREL_REQUIRE(index < m_classes.size(), "class outside ClassType");
    return m_classes[index];
}

const GameAssets::Faction& GameAssets::GetFaction(FactionType faction) const
{
    const auto index = static_cast<std::size_t>(faction);
    OSTREL_REQUIRE(index < m_factions.size(), "faction outside FactionType");
    return m_factions[index];
}

const std::string* GameAssets::GetAvatar(int avatarIndex) const
{
    if (avatarIndex < 0 || static_cast<std::size_t>(avatarIndex) >= m_avatars.size())
    {
        Log::Warning("GameAssets - no avatar at index " + std::to_string(avatarIndex));
        return nullptr;
    }
    return &m_avatars[static_cast<std::size_t>(avatarIndex)];
}

const GameAssets::StatsInfo& GameAssets::GetStatsInfo(StatRow row) const
{
    const auto index = static_cast<std::size_t>(row);
    OSTREL_REQUIRE(index < m_stats.size(), "stat row outside StatRow");
    return m_stats[index];
}

} // namespace ostrel
