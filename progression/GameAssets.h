// The asset registry: the pictures, colours and templates of every hero, monster, item and
// currency, found by the ids the backend catalogs use, and the display tables of rarities,
// classes, factions, avatars, statistics and fight indicators. Sprites and templates are names.
#pragma once

#include "engine/core/Color.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/FactionType.h"
#include "progression/rules/RarityType.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class GameAssets
{
public:
    struct CharacterAssetsSO
    {
        std::string name; // the hero id ("Kops")
        std::string title;
        std::string story;
        FactionType factionType = FactionType::Quetzal;
        ClassType classType = ClassType::Warrior;
        std::string characterSprite;
        std::string characterPreviewSprite;
        std::string characterPortraitSprite;
        std::string spellSprite;
        std::string passiveSprite;
        // Templates; empty when the hero has none (a hero without a squad figure leaves its
        // spawn point empty).
        std::string characterPreview;
        std::string characterEntity;
        std::string characterModel;
        std::string squadFightEntity;
    };

    struct Hsv
    {
        float hue = 0.0f;
        float saturation = 0.0f;
        float value = 0.0f;
    };

    struct MonsterAssetsSO
    {
        std::string name; // the monster id ("MonsterSlime")
        ClassType classType = ClassType::Warrior;
        std::string monsterPreview; // template
        std::string monsterEntity;  // template
        std::string monsterPortraitSprite;
        Hsv hsvSpriteColor; // applied to the monster's sprites
    };

    struct ItemAssets
    {
        std::string name; // catalog item id
        std::string sprite;
    };

    struct CurrencyAssets
    {
        std::string name; // currency code: "SC", "HC", "HE", "QP"
        std::string sprite;
        Color color;
    };

    struct Rarity
    {
        RarityType rarityType = RarityType::Common;
        Color rarityColor;
        std::string rarityDiamondSprite;
        std::string rarityLevelParticleSystem;     // template, may be empty
        std::string rarityVaultPackParticleSystem; // template, may be empty
    };

    struct Class
    {
        ClassType classType = ClassType::Warrior;
        std::string classDescription;
        std::string classIconSprite;
        std::string classIconOutline;
        std::string goldenClassIconSprite;
        Color classColor;
    };

    struct Faction
    {
        FactionType factionType = FactionType::Quetzal;
        Color factionColor;
        std::string factionDescription;
        std::string background; // scene object template, may be empty
        std::string factionIconSprite;
        std::string factionStoryIconSprite;
        std::string factionStorySprite;
    };

    struct GradientKey
    {
        Color color;
        float time = 0.0f; // 0 to 1, keys in rising order
    };

    struct StatsInfo
    {
        std::string name;      // localisation term
        std::string shortName; // localisation term
        std::string icon;
        std::string iconOutline;
        Color color;
        std::vector<GradientKey> gradientColor; // at least two keys
    };

    struct DamageIndicatorInfo
    {
        Color color;
        Color secondaryColor;
        Color outlineColor;
        std::string icon;
    };

    struct DamageIndicatorStruct
    {
        DamageIndicatorInfo physicalDamage;
        DamageIndicatorInfo magicalDamage;
        DamageIndicatorInfo heal;
        DamageIndicatorInfo physicalCrit;
        DamageIndicatorInfo magicalCrit;
        DamageIndicatorInfo shield;
        // Damage that ignores resistances; a table without the row leaves it all zero (unseen).
        DamageIndicatorInfo trueDamage;
    };

    struct SpecialEffectIndicatorInfo
    {
        std::string name;
        Color color;
        Color secondaryColor;
        Color outlineColor;
        std::string icon;
    };

    struct SpecialEffectIndicatorStruct
    {
        SpecialEffectIndicatorInfo stun;
        SpecialEffectIndicatorInfo root;
        SpecialEffectIndicatorInfo disarm;
        SpecialEffectIndicatorInfo silence;
        SpecialEffectIndicatorInfo stasis;
        SpecialEffectIndicatorInfo immortality;
        SpecialEffectIndicatorInfo stealth;
        SpecialEffectIndicatorInfo mindControl;
        SpecialEffectIndicatorInfo overCharged;
    };

    struct MiscEffect
    {
        std::string smokeImpact; // particle template
    };

    // Rows of the `stats` table. Rows 0 to 18 follow the fight's statistic enum, so a modified
    // statistic's row is the row at that enum's value; rows 19 to 23 are display-only figures.
    enum class StatRow
    {
        abilityPower = 0,
        armor = 1,
        armorPen = 2,
        attackDamage = 3,
        attackSpeed = 4,
        critChance = 5,
        critDamage = 6,
        dodgeChance = 7,
        energyGained = 8,
        lifeSteal = 9,
        magicPenetration = 10,
        magicResistance = 11,
        range = 12,
        moveSpeed = 13,
        tenacity = 14,
        damageTakenEnergyGain = 15,
        healMultiplier = 16,
        healthPoints = 17,
        damageTakenMultiplier = 18,
        totalPower = 19,
        level = 20,
        cumulativeStrength = 21,
        energy = 22,
        defense = 23,
    };
    static constexpr std::size_t kStatRowCount = 24;
    // The row names as the content file writes them, in row order.
    static const std::array<std::string_view, kStatRowCount>& StatRowNames();

    // Reads the shipped registry from `contentFolder`: assets/tables.json and the per-id lists
    // assets/characters.json, assets/monsters.json, assets/items.json, assets/currencies.json
    // (each a JSON array that new entries are appended to). Every problem goes to `errors` with
    // its path; sound entries are kept and tables with errors keep default rows, so a table read
    // by position never runs short. The maps stay empty until Initialize.
    [[nodiscard]] static GameAssets Load(const std::filesystem::path& contentFolder,
                                         std::vector<std::string>& errors);

    // The parts of Load, for one parsed file each; `path` names it in errors ("assets/items.json").
    // The list readers append, reporting an id that the lists already hold.
    void ReadTables(const nlohmann::json& tables, const std::string& path, std::vector<std::string>& errors);
    void ReadCharacters(const nlohmann::json& list, const std::string& path,
                        std::vector<std::string>& errors);
    void ReadMonsters(const nlohmann::json& list, const std::string& path, std::vector<std::string>& errors);
    void ReadItems(const nlohmann::json& list, const std::string& path, std::vector<std::string>& errors);
    void ReadCurrencies(const nlohmann::json& list, const std::string& path,
                        std::vector<std::string>& errors);

    GameAssets();

    // Stores every list entry in its map under its id: characters, monsters, items, currencies,
    // each in list order, so of two entries with one id the later is found. Nothing is removed;
    // a second call only overwrites.
    void Initialize();

    // Lookups by id. A missing id gives nullptr and an error line naming it; the caller's
    // operation stops there. The Try forms are for callers that can meet ids without assets
    // (fight set-up, class set-up, reward lists): nullptr, no line.
    const CharacterAssetsSO* GetCharacterAssets(std::string_view heroId) const;
    const MonsterAssetsSO* GetMonsterAssets(std::string_view monsterId) const;
    const ItemAssets* GetItemAssets(std::string_view itemId) const;
    const CurrencyAssets* GetCurrencyAssets(std::string_view currencyCode) const;
    [[nodiscard]] const CharacterAssetsSO* TryGetCharacterAssets(std::string_view heroId) const;
    [[nodiscard]] const MonsterAssetsSO* TryGetMonsterAssets(std::string_view monsterId) const;
    [[nodiscard]] const ItemAssets* TryGetItemAssets(std::string_view itemId) const;
    [[nodiscard]] const CurrencyAssets* TryGetCurrencyAssets(std::string_view currencyCode) const;

    // Table rows by enum value; ClassType::All has no row and must not be asked for.
    const Rarity& GetRarity(RarityType rarity) const;
    const Class& GetClass(ClassType classType) const;
    const Faction& GetFaction(FactionType faction) const;
    // The avatar sprite at a saved avatar index; nullptr (and a warning line) when the index is
    // outside the table, as a save file may hold anything.
    const std::string* GetAvatar(int avatarIndex) const;
    const StatsInfo& GetStatsInfo(StatRow row) const;

    const StatsInfo& abilityPower() const { return GetStatsInfo(StatRow::abilityPower); }
    const StatsInfo& armor() const { return GetStatsInfo(StatRow::armor); }
    const StatsInfo& armorPen() const { return GetStatsInfo(StatRow::armorPen); }
    const StatsInfo& attackDamage() const { return GetStatsInfo(StatRow::attackDamage); }
    const StatsInfo& attackSpeed() const { return GetStatsInfo(StatRow::attackSpeed); }
    const StatsInfo& critChance() const { return GetStatsInfo(StatRow::critChance); }
    const StatsInfo& critDamage() const { return GetStatsInfo(StatRow::critDamage); }
    const StatsInfo& dodgeChance() const { return GetStatsInfo(StatRow::dodgeChance); }
    const StatsInfo& energyGained() const { return GetStatsInfo(StatRow::energyGained); }
    const StatsInfo& lifeSteal() const { return GetStatsInfo(StatRow::lifeSteal); }
    const StatsInfo& magicPenetration() const { return GetStatsInfo(StatRow::magicPenetration); }
    const StatsInfo& magicResistance() const { return GetStatsInfo(StatRow::magicResistance); }
    const StatsInfo& range() const { return GetStatsInfo(StatRow::range); }
    const StatsInfo& moveSpeed() const { return GetStatsInfo(StatRow::moveSpeed); }
    const StatsInfo& tenacity() const { return GetStatsInfo(StatRow::tenacity); }
    const StatsInfo& damageTakenEnergyGain() const { return GetStatsInfo(StatRow::damageTakenEnergyGain); }
    const StatsInfo& healMultiplier() const { return GetStatsInfo(StatRow::healMultiplier); }
    const StatsInfo& healthPoints() const { return GetStatsInfo(StatRow::healthPoints); }
    const StatsInfo& damageTakenMultiplier() const { return GetStatsInfo(StatRow::damageTakenMultiplier); }
    const StatsInfo& totalPower() const { return GetStatsInfo(StatRow::totalPower); }
    const StatsInfo& level() const { return GetStatsInfo(StatRow::level); }
    const StatsInfo& cumulativeStrength() const { return GetStatsInfo(StatRow::cumulativeStrength); }
    const StatsInfo& energy() const { return GetStatsInfo(StatRow::energy); }
    const StatsInfo& defense() const { return GetStatsInfo(StatRow::defense); }

    const std::vector<CharacterAssetsSO>& characters() const { return m_characters; }
    const std::vector<MonsterAssetsSO>& monsters() const { return m_monsters; }
    const std::vector<ItemAssets>& items() const { return m_items; }
    const std::vector<CurrencyAssets>& currencies() const { return m_currencies; }
    const std::vector<Rarity>& raritys() const { return m_raritys; }
    const std::vector<Class>& classes() const { return m_classes; }
    const std::vector<Faction>& factions() const { return m_factions; }
    const std::vector<std::string>& avatars() const { return m_avatars; }
    const std::vector<StatsInfo>& stats() const { return m_stats; }
    // Offline-earning chest stages, at least three.
    const std::vector<std::string>& rewardSprites() const { return m_rewardSprites; }
    const SpecialEffectIndicatorStruct& specialEffects() const { return m_specialEffects; }
    const DamageIndicatorStruct& damageIndicator() const { return m_damageIndicator; }
    const MiscEffect& miscEffects() const { return m_miscEffects; }

    const std::map<std::string, CharacterAssetsSO, std::less<>>& characterAssets() const
    {
        return m_characterAssets;
    }
    const std::map<std::string, MonsterAssetsSO, std::less<>>& monsterAssets() const
    {
        return m_monsterAssets;
    }
    const std::map<std::string, ItemAssets, std::less<>>& itemAssets() const { return m_itemAssets; }
    const std::map<std::string, CurrencyAssets, std::less<>>& currencyAssets() const
    {
        return m_currencyAssets;
    }

private:
    std::vector<CharacterAssetsSO> m_characters;
    std::vector<MonsterAssetsSO> m_monsters;
    std::vector<ItemAssets> m_items;
    std::vector<CurrencyAssets> m_currencies;
    std::vector<Rarity> m_raritys;
    std::vector<Class> m_classes;
    std::vector<Faction> m_factions;
    std::vector<std::string> m_avatars;
    SpecialEffectIndicatorStruct m_specialEffects;
    std::vector<StatsInfo> m_stats;
    std::vector<std::string> m_rewardSprites;
    DamageIndicatorStruct m_damageIndicator;
    MiscEffect m_miscEffects;

    std::map<std::string, CharacterAssetsSO, std::less<>> m_characterAssets;
    std::map<std::string, MonsterAssetsSO, std::less<>> m_monsterAssets;
    std::map<std::string, ItemAssets, std::less<>> m_itemAssets;
    std::map<std::string, CurrencyAssets, std::less<>> m_currencyAssets;
};

} // namespace ostrel
