/*
 * Follows balancing sheets from CSV text to an upload catalog and back into the game's own
 * records. CsvParser cuts the text into rows, BalancingUpload turns them into catalog JSON with
 * tags and custom data, and CatalogEntry and CatalogData read that JSON again. This round trip
 * ties the writer to the reader, so a change of a tag or member name on one side only fails here.
 * A cell that cannot be read gives no catalog at all, and the report says where it is.
 */
#include "engine/json/JsonText.h"
#include "progression/rules/BalancingUpload.h"
#include "progression/rules/CatalogData.h"
#include "progression/rules/CsvParser.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using Rows = std::vector<CsvParser::Row>;

TEST(CatalogCsvTest, ParsesQuotedCellsAndLineEndings)
{
    struct Case
    {
        const char* name;
        const char* text;
        Rows rows;
    };
    // The first line is dropped and only sets the width, so with two header columns "1,2,3,4"
    // keeps "1" and "2", while a short row such as "5" is not filled up. A line break at the end
    // of the text yields one more row with a single empty cell, which callers must skip. Inside
    // quotes, CR LF becomes a plain line break and a doubled quote becomes a single apostrophe.
    const Case cases[] = {
        {"header only", "id,name\n", {{""}}},
        {"no second line", "id,name", {}},
        {"quoted comma", "a,b,c\nKops,\"150,175,200\",x\n", {{"Kops", "150,175,200", "x"}, {""}}},
        {"quoted line break", "a,b\n\"two\nlines\",y", {{"two\nlines", "y"}}},
        {"quoted CR LF stays in its cell", "a,b\r\n\"two\r\nlines\",y\r\n", {{"two\nlines", "y"}, {""}}},
        {"doubled quote", "a,b\n\"say \"\"hi\"\"\",z", {{"say 'hi'", "z"}}},
        {"backslashes dropped", "a\nC:\\x", {{"C:x"}}},
        {"cells beyond the header dropped", "a,b\n1,2,3,4\n5", {{"1", "2"}, {"5"}}},
        {"LF CR is one break", "a\n\r1\r2", {{"1"}, {"2"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CsvParser::ParseCSV(c.text), c.rows);
    }
}

// A row keeps only as many cells as the header has: 26 columns for the hero sheet.
const std::string kHeroHeader =
    "id,class,rarity,hp,ad,as,ap,energy,range,armor,mr,crit,critx,arpen,mpen,ls,dodge,"
    "ten,speed,c19,c20,c21,c22,c23,monster,locked\n";

// Uses the header defined above, which is safe to do because globals within one source file are
// initialized in order. Kops has an empty "ap" cell, the Sahator row stops after "hp", and the
// last row is only commas.
const std::string kHeroSheet =
    kHeroHeader + "Kops,Warrior,Rare,120,30,0.8,,100,1.5,5,3,10,2,0,0,0,5,0.1,1.2,,,,,,FALSE,FALSE\n"
                  "MonsterSlime,Tank,Common,200,15,0.4,0,80,1,8,2,0,1.5,0,0,0,0,0,0.8,,,,,,TRUE,FALSE\n"
                  "Sahator,Support,Epic,90\n"
                  ",,,,\n";

TEST(CatalogUploadTest, HeroSheetBecomesTheCharactersCatalog)
{
    CatalogReport report;
    const auto catalog = BalancingUpload::SendBalancingDocToBackend(kHeroSheet, report);
    // On failure the first report line is printed; the empty() check keeps front() from being
    // called on an empty list.
    ASSERT_TRUE(catalog) << (report.empty() ? "" : report.messages().front().text);
    EXPECT_EQ((*catalog)["CatalogVersion"], "Characters");
    const auto& entries = (*catalog)["Catalog"];
    // Three entries from the sheet: the row of commas and the empty row after the final line break
    // are both skipped.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["ItemId"], "Kops");
    EXPECT_EQ(entries[0]["DisplayName"], "Kops");
    EXPECT_EQ(entries[0]["ItemClass"], "Character");
    EXPECT_EQ(entries[0]["Tags"], (CatalogJson::Json{"Warrior", "Rare"}));
    EXPECT_EQ(entries[0]["IsStackable"], true);
    EXPECT_EQ(entries[0]["CanBecomeCharacter"], true);
    EXPECT_EQ(entries[1]["ItemClass"], "Monster");
    EXPECT_EQ(entries[2]["ItemClass"], "Character");

    // The custom data holds texts, in sheet order; empty or missing cells keep the defaults.
    const auto kops = JsonText::Parse<CatalogJson::Json>(entries[0]["CustomData"].get<std::string>());
    ASSERT_TRUE(kops);
    // The order of members is kept as written. Sorted by name, "attackRange" would come before
    // "baseHealth".
    EXPECT_EQ(kops->begin().key(), "baseHealth");
    EXPECT_EQ((*kops)["baseHealth"], "120");
    EXPECT_EQ((*kops)["baseAbilityPower"], "0");
    EXPECT_EQ((*kops)["moveSpeed"], "1.2");
    const auto sahator = JsonText::Parse<CatalogJson::Json>(entries[2]["CustomData"].get<std::string>());
    // The Sahator row has no cell for energy or critical multiplier, so the defaults are written
    // out as texts.
    EXPECT_EQ((*sahator)["energy"], "130");
    EXPECT_EQ((*sahator)["criticalMultiplier"], "1.5");

    // And the game reads the upload back.
    std::vector<CatalogEntry> read;
    for (const auto& entry : entries)
        read.push_back(*CatalogEntry::FromJson(entry, "upload", report));
    CatalogData data;
    data.ReadCharacterCatalog(read, report);
    // The same report went through the upload and the read, so this covers both directions.
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(data.characterCatalog.at("Kops").baseHealth, 120);
    EXPECT_FLOAT_EQ(data.characterCatalog.at("Kops").attackSpeed, 0.8f);
    EXPECT_EQ(data.monsterCatalog.at("MonsterSlime").classType, ClassType::Tank);
    EXPECT_EQ(data.characterCatalog.at("Sahator").baseAttackDamage, 25);
}

TEST(CatalogUploadTest, LockedHeroesAndItemSheet)
{
    CatalogReport report;
    // The last two of the 26 columns are the monster and locked flags. The cells between the
    // rarity and these flags are empty, which alone must not refuse the row.
    const auto heroes = BalancingUpload::SendBalancingDocToBackend(
        kHeroHeader + "Wei,Mage,Epic,,,,,,,,,,,,,,,,,,,,,,FALSE,TRUE\n", report);
    ASSERT_TRUE(heroes);
    EXPECT_EQ((*heroes)["Catalog"][0]["ItemClass"], "CharacterLocked");

    // The item sheet has its own column order, with the class in the last column. The tags must
    // come out as rarity, type, class, the order in which ReadItemCatalog expects them.
    const char* itemSheet =
        "id,name,rarity,type,hp,ad,ap,armor,mr,energy,as,crit,critx,arpen,mpen,ls,dodge,ten,"
        "speed,class\n"
        "Boots_Epic,Boots,Epic,Feet,10,0,0,1.5,0,0,0,0,0,0,0,0,0,0,0.2,All\n";
    const auto items = BalancingUpload::SendItemBalancingDocToBackend(itemSheet, report);
    ASSERT_TRUE(items);
    EXPECT_TRUE(report.empty());
    const auto& boots = (*items)["Catalog"][0];
    EXPECT_EQ(boots["ItemClass"], "Equipment");
    EXPECT_EQ(boots["DisplayName"], "Boots");
    EXPECT_EQ(boots["Tags"], (CatalogJson::Json{"Epic", "Feet", "All"}));
    EXPECT_FALSE(boots.contains("IsStackable"));

    CatalogData data;
    data.ReadItemCatalog({*CatalogEntry::FromJson(boots, "upload", report)}, report);
    const CatalogItem& item = data.itemCatalog.at("Boots_Epic");
    EXPECT_EQ(item.itemType, CatalogItem::Type::Feet);
    EXPECT_EQ(item.itemClass, ClassType::All);
    EXPECT_FLOAT_EQ(item.movementSpeed, 0.2f);
    EXPECT_FLOAT_EQ(item.baseArmor, 1.5f);
}

// Both cells are reported, so one run shows every problem in the sheet, not only the first. Rows
// count from 1 with the header as row 1, but columns count from 0, so "hp" is column 3. "12O" ends
// in a letter, and "2.5" is no whole number.
TEST(CatalogUploadTest, AGarbledCellRefusesTheWholeUpload)
{
    CatalogReport report;
    EXPECT_FALSE(BalancingUpload::SendBalancingDocToBackend(
        kHeroHeader + "Kops,Warrior,Rare,12O\nLyra,Support,Rare,1,2.5", report));
    EXPECT_TRUE(report.Contains("row 2 column 3 (baseHealth): \"12O\""));
    EXPECT_TRUE(report.Contains("row 3 column 4 (baseAttackDamage): \"2.5\""));
}

} // namespace
} // namespace ostrel
