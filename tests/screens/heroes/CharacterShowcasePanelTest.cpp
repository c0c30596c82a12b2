// The new-hero showcase driven by touches on the main scene: stepping through heroes, what it
// does to the game flow, the grid and the top bars, the four tooltips' words under two cultures,
// and its way back to the screen that opened it (the vault included).
#include "tests/screens/heroes/HeroScreenFixture.h"
#include "tests/screens/heroes/ScopedLocale.h"

#include "engine/json/JsonEnumNames.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "progression/rules/CatalogNames.h"
#include "staging/CharacterModel.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace ostrel::testing
{
namespace
{

using ReturnTo = CharacterShowcasePanel::PanelTypeToReturn;

class CharacterShowcasePanelTest : public HeroScreenFixture
{
protected:
    const CharacterModel* Model() const { return showcase->m_characterShowcasePreview->characterModel(); }
    // Counts the children of the preview's character transform; more than one would mean that an
    // earlier hero's model was left standing beside the new one.
    std::size_t ModelsStanding() const
    {
        return showcase->m_characterShowcasePreview->m_characterTFM->childCount();
    }
};

TEST_F(CharacterShowcasePanelTest, TwoNewHeroesAreShownInTurnThenBackLeadsWhereItWasOpened)
{
    OpenHub();
    OpenShowcase({"Kops", "Brutos"}, ReturnTo::Menu, true);

    EXPECT_EQ(game->gameState(), GameManager::GameStatus::MainMenu);
    EXPECT_FALSE(Shown(grid->GetObject()));
    EXPECT_FALSE(bars->visible);
    EXPECT_TRUE(Shown(showcase->m_characterShowcasePreview->GetObject()));
    EXPECT_TRUE(Shown(*showcase->m_unlockedTxt));

    const GameAssets& assets = content.assets;
    EXPECT_EQ(showcase->m_characterNameTxt->text(), "Kops");
    EXPECT_EQ(showcase->m_spellImage->sprite.texture, "spell_Kops");
    EXPECT_EQ(showcase->m_passiveImage->sprite.texture, "passive_Kops");
    EXPECT_EQ(showcase->m_factionImage->sprite.texture,
              assets.GetFaction(FactionType::Quetzal).factionIconSprite);
    EXPECT_EQ(showcase->m_factionImageBG->color, assets.GetFaction(FactionType::Quetzal).factionColor);
    EXPECT_EQ(showcase->m_classImage->sprite.texture,
              assets.GetClass(ClassType::Warrior).goldenClassIconSprite);
    EXPECT_EQ(showcase->m_classImageBG->color, assets.GetClass(ClassType::Warrior).classColor);
    EXPECT_EQ(showcase->m_diamondImage->sprite.texture,
              assets.GetRarity(RarityType::Rare).rarityDiamondSprite);
    ASSERT_NE(Model(), nullptr);
    // Kept only to compare addresses after the step to Brutos. It must not be dereferenced then,
    // because the first model may already be gone.
    const CharacterModel* kops = Model();
    EXPECT_TRUE(Shown(showcase->m_nextButton));
    EXPECT_FALSE(Shown(showcase->m_backButton));

    ASSERT_TRUE(driver.ClickNode("Next"));
    EXPECT_EQ(showcase->idCharacter(), "Brutos");
    EXPECT_EQ(showcase->m_characterNameTxt->text(), "Brutos");
    EXPECT_EQ(showcase->m_factionImageBG->color, assets.GetFaction(FactionType::Olympus).factionColor);
    EXPECT_EQ(showcase->m_classImage->sprite.texture, assets.GetClass(ClassType::Tank).goldenClassIconSprite);
    EXPECT_NE(Model(), kops) << "another hero's model replaces the first";
    EXPECT_EQ(ModelsStanding(), 1u);
    EXPECT_FALSE(Shown(showcase->m_nextButton));
    EXPECT_TRUE(Shown(showcase->m_backButton));

    ASSERT_TRUE(driver.ClickNode("Back"));
    EXPECT_EQ(uiManager->currentPanel(), hub);
    EXPECT_TRUE(Shown(hub->GetObject()));
    EXPECT_FALSE(Shown(showcase->GetObject()));
    EXPECT_FALSE(Shown(showcase->m_characterShowcasePreview->GetObject()))
        << "the model leaves with the panel";
    // An empty history shows that the showcase did not record itself as a panel to come back to.
    // Returning to the menu must also leave the vault and the top bars' tabs untouched.
    EXPECT_EQ(uiManager->previousPanels().Count(), 0u);
    EXPECT_TRUE(vault->returns.empty());
    EXPECT_TRUE(bars->tabs.empty());
}

TEST_F(CharacterShowcasePanelTest, TheNextButtonShowsWhileHeroesRemainAndBackOnlyOnTheLast)
{
    OpenHub();
    OpenShowcase({"Kops", "Lyra", "Izael"}, ReturnTo::Heroes, false);
    EXPECT_FALSE(Shown(*showcase->m_unlockedTxt)) << "a hero the player does not own yet is not new";
    std::vector<std::string> seen;
    std::vector<bool> next;
    std::vector<bool> back;
    // The hero and both buttons are recorded before the click, so entry 0 of each list belongs to
    // Kops and entry 2 to Izael. On the last pass the Next button is no longer shown, and the
    // checks below rely on the showcase staying on Izael.
    for (int hero = 0; hero < 3; ++hero)
    {
        seen.push_back(showcase->idCharacter());
        next.push_back(Shown(showcase->m_nextButton));
        back.push_back(Shown(showcase->m_backButton));
        driver.ClickNode("Next");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Kops", "Lyra", "Izael"}));
    EXPECT_EQ(next, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(back, (std::vector<bool>{false, false, true}));

    // A showcase of the same hero keeps its model running; an empty one leaves the last hero.
    const CharacterModel* izael = Model();
    showcase->Init({"Izael"}, ReturnTo::Hero, false);
    EXPECT_EQ(Model(), izael);
    // With no hero to show, the id, the model and both buttons must stay as the previous Init left
    // them.
    showcase->Init({}, ReturnTo::Hero, false);
    EXPECT_EQ(showcase->idCharacter(), "Izael");
    EXPECT_EQ(Model(), izael);
    EXPECT_TRUE(Shown(showcase->m_backButton));
    EXPECT_FALSE(Shown(showcase->m_nextButton));
}

// The faulty way back reopened the vault from inside the showcase's own closing: the showcase
// went onto the history and both panels stayed shown.
TEST_F(CharacterShowcasePanelTest,
       BackFromAShowcaseOpenedByTheVaultReturnsToTheVaultOnceAndTellsItTheLastHero)
{
    OpenHub();
    uiManager->OpenPanel<VaultStandIn>();
    // The vault was opened over the hub, so the history already holds an entry. This count is what
    // the round trip through the showcase must come back to.
    const std::size_t historyBefore = uiManager->previousPanels().Count();
    OpenShowcase({"Kops", "Lyra"}, ReturnTo::Vault, true);
    ASSERT_TRUE(driver.ClickNode("Next"));
    ASSERT_TRUE(driver.ClickNode("Back"));

    EXPECT_EQ(uiManager->currentPanel(), vault);
    EXPECT_TRUE(Shown(vault->GetObject()));
    EXPECT_FALSE(Shown(showcase->GetObject()));
    ASSERT_EQ(uiManager->previousPanels().Count(), historyBefore);
    EXPECT_EQ(uiManager->previousPanels()[0], std::type_index(typeid(HubStandIn)));
    // One call with one id: the vault hears of Lyra, the hero on screen when Back was clicked, and
    // not of Kops, with which the showcase began.
    EXPECT_EQ(vault->returns, (std::vector<std::vector<std::string>>{{"Lyra"}}));
    EXPECT_EQ(bars->tabs, (std::vector<ATopBars::TabType>{ATopBars::TabType::Vault}));

    // One more step back from the vault must reach the hub; a showcase left in the history would
    // come up here instead. Leaving the vault this way must not report a hero a second time.
    uiManager->Back(false);
    driver.AdvanceFrames(1);
    EXPECT_EQ(uiManager->currentPanel(), hub) << "the showcase is not met again on the way back";
    EXPECT_FALSE(Shown(showcase->GetObject()));
    EXPECT_EQ(vault->returns.size(), 1u);
}

// Psilo has the letter i that a Turkish culture upper-cases to a dotted capital: the terms must
// still be found, and only the shown titles follow the culture.
TEST_F(CharacterShowcasePanelTest, TheTooltipsReadTheHerosTermsUnderEveryCulture)
{
    for (const char* locale : {"en_GB.UTF-8", "tr_TR.UTF-8"})
    {
        SCOPED_TRACE(locale);
        // Must stand before the culture is read and the panels are opened, so that the expected
        // titles and the shown ones are made under the same culture. It lasts for one pass of the
        // loop.
        ScopedLocale scoped(locale);
        const Culture& culture = ApplicationManager::currentCulture();
        OpenHub();
        OpenShowcase({"Psilo"}, ReturnTo::Hero, false);
        const CatalogCharacter& psilo = catalog->characterCatalog.at("Psilo");
        const std::string className(CatalogNames::kClasses.Name(psilo.classType));
        // Keys are upper-cased by ASCII rules, whatever the culture. Under Turkish rules a name
        // with an i would give a key with a dotted capital, which matches no term.
        const std::string classKey = LocalisationTable::ToUpperAscii(className);
        struct Row
        {
            // A reference is enough, because the tooltips belong to the showcase and the rows live
            // only for one pass.
            const Ref<Tooltip>& tooltip;
            std::string title;
            std::string body;
        };
        // Titles pass through the culture's upper-casing while bodies are compared exactly as
        // translated. The faction's title is its plain name, upper-cased without a translation;
        // the spell and class titles are translated first.
        const Row rows[] = {
            {showcase->m_factionTooltip, culture.ToUpper("Olympus"), words.Translate("OLYMPUS_DESCRIPTION")},
            {showcase->m_activeSpellTooltip, culture.ToUpper(words.Translate("HERO/PSILO_ACTIVE")),
             words.Translate("HERO/PSILO_ACTIVE_DESC")},
            {showcase->m_passiveSpellTooltip, culture.ToUpper(words.Translate("HERO/PSILO_PASSIVE")),
             words.Translate("HERO/PSILO_PASSIVE_DESC")},
            {showcase->m_classTooltip, culture.ToUpper(words.Translate(classKey)),
             words.Translate(classKey + "_DESCRIPTION")},
        };
        for (const Row& row : rows)
        {
            EXPECT_EQ(row.tooltip->title(), row.title);
            EXPECT_EQ(row.tooltip->body(), row.body);
        }
        // The expected texts above come from Translate as well, so a missing term could give the
        // same text on both sides and still match. Asking for these terms directly rules that out.
        for (const std::string& term :
             std::vector<std::string>{"HERO/PSILO_ACTIVE", "HERO/PSILO_ACTIVE_DESC", "HERO/PSILO_PASSIVE",
                                      "HERO/PSILO_PASSIVE_DESC", "OLYMPUS_DESCRIPTION", classKey})
            EXPECT_TRUE(words.Has(term)) << term;
        // Closes the showcase and lets a frame pass, so the second culture starts again from
        // opening the hub.
        uiManager->Back(false);
        driver.AdvanceFrames(1);
    }
}

TEST_F(CharacterShowcasePanelTest, EveryShippedHeroAndFactionHasItsShowcaseWords)
{
    // The heroes come from the shipped content, so a new one is covered without a change here. A
    // hero named Kops, for example, needs HERO/KOPS_ACTIVE, HERO/KOPS_ACTIVE_DESC,
    // HERO/KOPS_PASSIVE and HERO/KOPS_PASSIVE_DESC.
    for (const auto& hero : content.assets.characters())
    {
        const std::string key = "HERO/" + LocalisationTable::ToUpperAscii(hero.name);
        for (const char* suffix : {"_ACTIVE", "_ACTIVE_DESC", "_PASSIVE", "_PASSIVE_DESC"})
            EXPECT_TRUE(words.Has(key + suffix)) << key << suffix;
    }
    // The factions are listed by hand, unlike the heroes, so a new faction has to be added here to
    // be checked.
    for (const char* faction : {"QUETZAL", "NORN", "XIAN", "OLYMPUS", "LOUXAN"})
        EXPECT_TRUE(words.Has(std::string(faction) + "_DESCRIPTION")) << faction;
}

std::unique_ptr<ARenderBackend> Offscreen(std::string& error)
{
    return SdlOffscreenBackend::Create(UiTheme::kScreenSize, error);
}

class CharacterShowcasePictureTest : public HeroScreenFixture
{
protected:
    CharacterShowcasePictureTest() : HeroScreenFixture(Offscreen(error)) {}

    std::string error;
};

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST_F(CharacterShowcasePictureTest, TheShowcaseOfANewHeroIsDrawnWhole)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    // The camera lookup is dereferenced at once, so the fixture's scene must already hold a
    // camera.
    IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *engine.FindFirstOfType<Camera>());
    OpenHub();
    OpenShowcase({"Lyra", "Kops"}, ReturnTo::Vault, true);
    ASSERT_TRUE(driver.ClickNode("ActiveSpell"));
    driver.AdvanceFrames(10);

    const std::string path = (std::filesystem::current_path() / "showcase.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    // The size is asserted before any pixel is read, because the samples below are fixed positions
    // that only mean something in a 540 by 960 picture. An x of 270 is its middle column.
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // A point near the left edge stands for the plain backdrop. Each sample below must differ from
    // it by at least 0.03 in some channel, so the test proves that something is drawn there, not
    // what it looks like.
    const Color backdrop = image->GetPixel(20, 560);
    EXPECT_FALSE(Near(image->GetPixel(270, 640), backdrop)) << "the model stands mid-screen";
    EXPECT_FALSE(Near(image->GetPixel(270, 80), backdrop)) << "the caption";
    EXPECT_FALSE(Near(image->GetPixel(270, 880), backdrop)) << "the button";
}

} // namespace
} // namespace ostrel::testing
