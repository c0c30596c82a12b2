// The ranking of the items a hero could wear: the class weights of armour ids, the best items of
// the equipment tab and the chooser's rows, over the shipped item catalog and an account mirror
// filled as the backend client fills it; and the shipped armour ids, whose weight texts must be
// the ones their makers meant.
#include "screens/heroes/BestItemSearch.h"

#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/CatalogReport.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

using Type = CatalogItem::Type;

// Exercises the item ranking in two stages: the bare class weight, then whole searches. The first
// two tests need no scene; one feeds made-up and real ids to the weight function, the other reads
// the shipped item file to check that no id breaks the plain text search behind it. The remaining
// tests fill a catalog and a profile inside an engine, add heroes, items and worn slots through
// the profile, and compare complete lists of instance ids, so a wrong order fails as surely as a
// wrong member.
TEST(ClassWeightTest, TheFirstWeightTextTheIdHoldsDecidesByClass)
{
    struct Case
    {
        const char* id;
        ClassType heroClass;
        int weight;
    };
    // A found text gives 100 to the classes it suits and 1 to the others, while an id without one
    // gives 0. The X_ rows tell the search order apart: if "DEF" were looked for first, X_DEF_AD
    // would weigh 1 for a Warrior, as Plate_DEF_Rare does.
    const Case cases[] = {
        {"Circlet_AP_Rare", ClassType::Mage, 100},
        {"Circlet_AP_Rare", ClassType::Support, 100},
        {"Circlet_AP_Rare", ClassType::Warrior, 1},
        {"Hood_AD_Rare", ClassType::Warrior, 100},
        {"Hood_AD_Rare", ClassType::Ranger, 100},
        {"Hood_AD_Rare", ClassType::Assassin, 100},
        {"Hood_AD_Rare", ClassType::Mage, 1},
        {"Plate_DEF_Rare", ClassType::Tank, 100},
        {"Plate_DEF_Rare", ClassType::Warrior, 1},
        // "AP" is looked for before "AD", and "AD" before "DEF", wherever they stand.
        {"X_DEF_AD_AP", ClassType::Mage, 100},
        {"X_DEF_AD", ClassType::Warrior, 100},
        // Case matters: a lower-case "ap" is no weight text.
        {"Cape_Rare", ClassType::Mage, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BestItemSearch::ClassWeight(c.id, c.heroClass), c.weight)
            << c.id << " class " << int(c.heroClass);

    // Created after the table loop, so the two lines counted below belong to the two calls that
    // follow and not to the Cape_Rare row, which also weighs 0.
    LogCapture log;
    EXPECT_EQ(BestItemSearch::ClassWeight("Helmet_Rare", ClassType::Mage), 0);
    EXPECT_EQ(BestItemSearch::ClassWeight("Hood_AD_Rare", ClassType::Boss), 0) << "no column for the class";
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {BestItemSearch::kWeightError}));
}

// No shipped armour id holds a weight text by accident: each holds exactly one, as its own
// "_"-separated part; and every armour slot has an item of every weight in every rarity.
TEST(ClassWeightTest, ShippedArmourIdsCarryTheirWeightAsATag)
{
    CatalogReport report;
    const auto items = LoadCatalogFile(ContentFolder::Path() / "backend" / "catalogs" / "Items.json", report);
    ASSERT_TRUE(items);
    const std::vector<std::string> texts = {"AP", "AD", "DEF"};
    std::set<std::string> found;
    for (const CatalogEntry& entry : *items)
    {
        // The first tag is the rarity and the second the slot. The size test has to come first,
        // since tags[1] is read straight after it; weapons, rings and other entries are passed
        // over.
        if (entry.tags.size() < 2 ||
            (entry.tags[1] != "Head" && entry.tags[1] != "Body" && entry.tags[1] != "Feet"))
            continue;
        std::vector<std::string> parts;
        // Splits the id at each "_". For "Hood_AD_Rare" (12 characters) start runs 0, 5, 8 and
        // gives Hood, AD, Rare; the last find returns npos, which min turns into 12, so start
        // becomes 13 and the loop ends. Without the min, end + 1 would wrap round to 0 and the
        // loop would not finish.
        for (std::size_t start = 0; start <= entry.itemId.size();)
        {
            const std::size_t end = std::min(entry.itemId.find('_', start), entry.itemId.size());
            parts.push_back(entry.itemId.substr(start, end - start));
            start = end + 1;
        }
        int contained = 0;
        for (const std::string& text : texts)
            if (entry.itemId.find(text) != std::string::npos)
            {
                ++contained;
                EXPECT_NE(std::find(parts.begin(), parts.end(), text), parts.end())
                    << entry.itemId << " holds " << text << " inside a word";
                // Slot, weight text and rarity, such as "Head/AD/Rare"; the loop after this one
                // builds its keys in the same order, so the two must change together.
                found.insert(entry.tags[1] + "/" + text + "/" + entry.tags[0]);
            }
        // With two texts in one id, the search order would pick the weight, as it does for
        // X_DEF_AD above.
        EXPECT_LE(contained, 1) << entry.itemId;
    }
    // Three slots, three texts and six rarities make 54 keys, each of which needs at least one
    // shipped item.
    for (const char* slot : {"Head", "Body", "Feet"})
        for (const std::string& text : texts)
            for (const RarityType rarity : {RarityType::Common, RarityType::Uncommon, RarityType::Rare,
                                            RarityType::Epic, RarityType::Legendary, RarityType::Mythic})
            {
                const std::string key =
                    std::string(slot) + "/" + text + "/" + std::string(CatalogNames::kRarities.Name(rarity));
                EXPECT_TRUE(found.count(key)) << "no " << key << " item";
            }
}

// Each test gets its own engine, with the shipped items loaded and two level 1 heroes who wear
// nothing yet. Tests then add what is owned and worn before they search.
class BestItemSearchTest : public ::testing::Test
{
protected:
    BestItemSearchTest()
    {
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        CatalogReport report;
        const auto items =
            LoadCatalogFile(ContentFolder::Path() / "backend" / "catalogs" / "Items.json", report);
        EXPECT_TRUE(items);
        catalog->OnGetItemCatalog(*items);
        // One item only Tanks may wear.
        CatalogItem tankOnly = catalog->itemCatalog.at("Plate_DEF_Mythic");
        // The copy keeps the shipped plate's slot and rarity, and its id still holds "DEF", so the
        // class restriction is what sets it apart from other Mythic plates.
        tankOnly.id = "TankPlate_DEF_Mythic";
        tankOnly.itemClass = ClassType::Tank;
        catalog->itemCatalog.emplace(tankOnly.id, tankOnly);
        AddHero("c-kops", "Kops");
        AddHero("c-brutos", "Brutos");
    }

    // The backend id names the record and the hero id its type. Wear takes the backend id, while
    // searches take the hero id.
    void AddHero(const std::string& backendId, const std::string& heroId)
    {
        profile->AddCharacter(backendId,
                              {{"characterType", UserDataRecord{heroId}}, {"lvl", UserDataRecord{"1"}}});
    }
    // An owned instance `instanceId` of `itemId` with `xp` experience.
    void AddItem(const std::string& instanceId, const std::string& itemId, int xp = 0)
    {
        ItemInstance item;
        item.ItemId = itemId;
        item.ItemInstanceId = instanceId;
        item.ItemClass = "Equipment";
        item.CatalogVersion = "Items";
        // Custom data holds text, so numbers are converted. Any experience above 0 also makes the
        // copy level 1: xp 3 is stored as "3" with level "1", and the default stays an unlevelled
        // copy.
        item.CustomData = {{"xp", std::to_string(xp)}, {"level", std::to_string(xp > 0 ? 1 : 0)}};
        profile->AddItem(item);
    }
    // Passes just the slot key for a hero that AddHero has already recorded. The tests count on
    // the hero's type outliving this second call, as the search must still match the wearer to the
    // hero.
    void Wear(const std::string& backendId, const char* key, const std::string& instanceId)
    {
        profile->AddCharacter(backendId, {{key, UserDataRecord{instanceId}}});
    }
    // The result holds one list of instance ids per slot, best first. The tests read index 0 for
    // weapons, 1 for head armour and 2 for chest armour.
    BestItemSearch::Ranked Search(const std::string& heroId, ClassType heroClass)
    {
        return BestItemSearch::FindBestInSlotItems(*catalog, *profile, heroId, heroClass);
    }

    Engine engine;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
};

TEST_F(BestItemSearchTest, ArmourRanksByPowerTimesTheClassWeightAndWeaponsByPowerAlone)
{
    AddItem("ad-mythic", "Hood_AD_Mythic");
    AddItem("ap-common", "Circlet_AP_Common");
    AddItem("def-rare", "Greathelm_DEF_Rare");
    AddItem("sword-common", "Sword_Common");
    AddItem("sword-epic", "Sword_Epic");
    // A Mythic holds 54.6 times a Common's power: short of the hundredfold weight.
    EXPECT_EQ(Search("Kops", ClassType::Mage)[1],
              (std::vector<std::string>{"ap-common", "ad-mythic", "def-rare"}));
    // Here the AD hood takes the weight of 100, and the other two share a weight of 1, so power
    // settles their order and the Rare goes before the Common.
    EXPECT_EQ(Search("Kops", ClassType::Warrior)[1],
              (std::vector<std::string>{"ad-mythic", "def-rare", "ap-common"}));
    EXPECT_EQ(Search("Kops", ClassType::Tank)[1],
              (std::vector<std::string>{"def-rare", "ad-mythic", "ap-common"}));
    // Sword ids hold no weight text, so a class weight would bring both to 0. The same order for
    // two unlike classes shows that power alone ranks them.
    for (const ClassType heroClass : {ClassType::Mage, ClassType::Tank})
        EXPECT_EQ(Search("Kops", heroClass)[0], (std::vector<std::string>{"sword-epic", "sword-common"}));
}

TEST_F(BestItemSearchTest, CandidatesSkipOtherWearersOtherClassesAndUnlevelledCopies)
{
    AddItem("plate-a", "Plate_DEF_Rare");
    AddItem("plate-b", "Plate_DEF_Rare");
    AddItem("plate-levelled", "Plate_DEF_Rare", 3);
    AddItem("tank-plate", "TankPlate_DEF_Mythic");
    AddItem("worn-by-brutos", "Plate_DEF_Epic");
    AddItem("worn-by-kops", "Robe_AP_Common");
    Wear("c-brutos", "chestItemID", "worn-by-brutos");
    // A hero's own worn item stays a candidate for that hero. It comes last here because all the
    // candidates weigh 1 for a Warrior and it is the Common one.
    Wear("c-kops", "chestItemID", "worn-by-kops");
    EXPECT_EQ(Search("Kops", ClassType::Warrior)[2],
              (std::vector<std::string>{"plate-levelled", "plate-a", "worn-by-kops"}))
        << "the levelled plate ranks first; the second unlevelled one counts once; Brutos's and the Tanks' "
           "own are not offered";
    // The same item that was withheld from a Warrior leads for a Tank: it is Mythic and weighs
    // 100, ahead of the Epic plate Brutos wears.
    EXPECT_EQ(Search("Brutos", ClassType::Tank)[2].front(), "tank-plate");
    // No weapon is owned, and the slot still has its list, which is empty, so indexing by slot
    // holds.
    EXPECT_TRUE(Search("Kops", ClassType::Warrior)[0].empty());
}

// Unlike the best-item search, the chooser keeps a ring that another hero wears. Three things are
// left out: the second free unlevelled Common ring, the sword for its slot, and "in-slot", which
// would otherwise lead as a Legendary.
TEST_F(BestItemSearchTest, TheChooserListsTheSlotsItemsWornOrNotExceptTheBaseItem)
{
    AddItem("ring-common", "Ring_Common");
    AddItem("ring-common-2", "Ring_Common");
    AddItem("ring-epic", "Ring_Epic");
    AddItem("ring-rare-worn", "Ring_Rare");
    AddItem("ring-rare", "Ring_Rare");
    AddItem("in-slot", "Ring_Legendary");
    AddItem("sword", "Sword_Mythic");
    Wear("c-brutos", "ringItemID", "ring-rare-worn");
    Wear("c-kops", "ringItemID", "in-slot");
    // A worn copy does not hide a free one: only a free unlevelled copy stands for the others.
    EXPECT_EQ(
        BestItemSearch::ChooserCandidates(*catalog, *profile, ClassType::Warrior, "in-slot", Type::Ring),
        (std::vector<std::string>{"ring-epic", "ring-rare-worn", "ring-rare", "ring-common"}));
}

} // namespace
} // namespace ostrel::testing
