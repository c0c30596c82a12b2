// The hero collection driven by touches against the backend stand-in: the cards in the account's
// order with their token progress, the rebuild only after the hero lists changed, the class
// filter, and a tap on an owned hero and on one not owned yet (held back by the tutorial).
#include "tests/screens/heroes/HeroPanelsFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"

#include <cmath>
#include <filesystem>

namespace ostrel::testing
{
namespace
{

// Five owned heroes: Kops at level 5; Izael (Epic), Brutos and Lyra at level 3; Neit at level 1.
// Brutos holds the one token his next ascension takes, Lyra four.
class HeroesPanelTest : public HeroPanelsFixture
{
protected:
    using HeroPanelsFixture::HeroPanelsFixture;

    // The three levels fix the order the tests expect: Kops leads with 5, Izael, Brutos and Lyra
    // tie at 3 so that the tie-break shows, and Neit stays at 1. Changing a level here shifts the
    // expected lists and the card indexes used below.
    void SetUp() override
    {
        // The number after a hero is the amount granted, and the card later shows one less as
        // tokens: Lyra:5 reads 4/1, Brutos:2 reads 1/1 and Kops:1 reads 0/1.
        StartAccount({{"SC", 100000}, {"HC", 100}, {"HE", 1000}, {"QP", 0}},
                     {"Character:Kops:1", "Character:Izael:1", "Character:Brutos:2", "Character:Lyra:5",
                      "Character:Neit:1"});
        RaiseLevel("Kops", 5);
        for (const char* heroId : {"Izael", "Brutos", "Lyra"})
            RaiseLevel(heroId, 3);
    }

    // What one card displays, as plain values, so that a whole row can be compared in a single
    // expectation.
    struct Shown
    {
        std::string heroId;
        std::string progress;
        float fill;
        // Compares member by member, the fill exactly. That holds for the fills expected here,
        // which are 0 or 1: Lyra's 4/1 gives a full bar of 1, not 4.
        bool operator==(const Shown&) const = default;
    };

    // The cards a container shows, in order.
    std::vector<Shown> Cards(const Ref<RectTransform>& container) const
    {
        std::vector<Shown> shown;
        // Child order is the display order. Children without a card component are passed over, and
        // so are inactive ones, which is how cards hidden by the class filter drop out of the
        // result.
        for (const Object* child : container->GetObject().children())
            if (const auto* card = child->GetComponent<HeroCharacterCard>(); card && child->activeSelf())
                shown.push_back({card->GetCharacterID(), card->m_progressionText->text(),
                                 card->m_progressionFillImg->fillAmount()});
        return shown;
    }
    // Built on Cards, so hidden cards are left out here too.
    std::vector<std::string> Ids(const Ref<RectTransform>& container) const
    {
        std::vector<std::string> ids;
        for (const Shown& card : Cards(container))
            ids.push_back(card.heroId);
        return ids;
    }
};

TEST_F(HeroesPanelTest, TheOwnedHeroesComeFirstInTheAccountsOrderWithTheirTokensThenTheOthers)
{
    OpenHeroes();
    ASSERT_EQ(uiManager->currentPanel(), heroes);
    EXPECT_TRUE(bars->visible);
    EXPECT_EQ(bars->tabs.back(), ATopBars::TabType::Heroes);
    EXPECT_TRUE(money->visible);
    EXPECT_EQ(money->currencies, (std::vector<std::string>{"SC", "HC"}));

    // By level, then the Epic before the Rare heroes of the same level; the others from the most
    // common up.
    EXPECT_EQ(Cards(heroes->m_heroUnlockedCardRectTFM), (std::vector<Shown>{{"Kops", "0/1", 0.0f},
                                                                            {"Izael", "0/1", 0.0f},
                                                                            {"Brutos", "1/1", 1.0f},
                                                                            {"Lyra", "4/1", 1.0f},
                                                                            {"Neit", "0/1", 0.0f}}));
    EXPECT_EQ(Ids(heroes->m_heroNotUnlockedCardRectTFM),
              (std::vector<std::string>{"Runar", "Damian", "Psilo", "Sahator", "Yola", "Zhang"}));
    // Owned and other heroes together cover the catalog, so no hero is missing or listed twice.
    EXPECT_EQ(heroes->allCharacterCardList().size(), catalog->characterCatalog.size());
    for (const Shown& card : Cards(heroes->m_heroNotUnlockedCardRectTFM))
        EXPECT_EQ(card.progress, "") << card.heroId;
    // The full card list starts with the owned heroes in the order checked above: index 3 is Lyra
    // with 4/1, index 0 is Kops with 0/1.
    EXPECT_TRUE(heroes->allCharacterCardList()[3]->m_ascensionAvailableIcon->activeSelf())
        << "Lyra can ascend";
    EXPECT_FALSE(heroes->allCharacterCardList()[0]->m_ascensionAvailableIcon->activeSelf());

    // The cards are placed row after row, owned ones above the others.
    const auto y = [this](const std::string& heroId)
    { return Canvas::FindNodeInputPoint(engine, "HeroCard_" + heroId).value_or(Vec2{}).y; };
    // A smaller y is higher on the screen.
    EXPECT_LT(y("Kops"), y("Lyra"));
    EXPECT_LT(y("Lyra"), y("Runar"));
}

TEST_F(HeroesPanelTest, TheCardsAreRebuiltOnlyWhenTheHeroListsChanged)
{
    OpenHeroes();
    EXPECT_FALSE(heroes->needToUpdateList());
    ASSERT_TRUE(driver.ClickNode("HeroCard_Kops"));
    ASSERT_TRUE(driver.ClickNode("Back"));
    EXPECT_FALSE(heroes->needToUpdateList()) << "nothing changed";

    // Neit overtakes everyone; the list follows at the next showing.
    ASSERT_TRUE(driver.ClickNode("HeroCard_Neit"));
    // The level rises while the hero panel covers the collection, so the new order can only come
    // from the rebuild on return. Level 6 puts Neit above Kops at 5, and the rest keep their
    // order.
    RaiseLevel("Neit", 6);
    ASSERT_TRUE(driver.ClickNode("Back"));
    driver.AdvanceFrames(2);
    EXPECT_EQ(Ids(heroes->m_heroUnlockedCardRectTFM),
              (std::vector<std::string>{"Neit", "Kops", "Izael", "Brutos", "Lyra"}));
}

TEST_F(HeroesPanelTest, AHeroWithoutATokenItemShowsNoTokens)
{
    for (const auto& [instanceId, item] : profile->characterTokenInventory)
        if (item.id == "Lyra")
        {
            // The key is copied because the erase destroys the entry it refers to, and the loop
            // must stop right after, since its iterator is no longer valid.
            profile->characterTokenInventory.erase(std::string(instanceId));
            break;
        }
    OpenHeroes();
    // Lyra keeps her card and her place, as only the token item is gone. Her count falls from 4/1
    // to 0/1.
    EXPECT_EQ(Cards(heroes->m_heroUnlockedCardRectTFM)[3], (Shown{"Lyra", "0/1", 0.0f}));
}

TEST_F(HeroesPanelTest, TheClassFilterShowsOneClassAndMarksItsButton)
{
    OpenHeroes();
    EXPECT_FALSE(heroes->m_filterAllButton->isInteractable()) << "every class is shown at first";
    ASSERT_TRUE(driver.ClickNode("FilterRanger"));
    EXPECT_EQ(Ids(heroes->m_heroUnlockedCardRectTFM), (std::vector<std::string>{"Izael", "Neit"}));
    EXPECT_EQ(Ids(heroes->m_heroNotUnlockedCardRectTFM), (std::vector<std::string>{"Runar"}));
    // Buttons are indexed by the ClassType value. The chosen filter is marked by being the one
    // button that can't be pressed.
    for (std::size_t i = 0; i < heroes->m_filterButtonList.size(); ++i)
        EXPECT_EQ(heroes->m_filterButtonList[i]->isInteractable(),
                  i != static_cast<std::size_t>(ClassType::Ranger))
            << i;
    EXPECT_TRUE(heroes->m_filterAllButton->isInteractable());
    // The shown cards move up into the rows the others left.
    EXPECT_EQ(Canvas::FindNodeInputPoint(engine, "HeroCard_Izael")->y,
              Canvas::FindNodeInputPoint(engine, "HeroCard_Neit")->y);

    ASSERT_TRUE(driver.ClickNode("FilterAll"));
    EXPECT_EQ(Ids(heroes->m_heroUnlockedCardRectTFM).size(), 5u);
    EXPECT_EQ(Ids(heroes->m_heroNotUnlockedCardRectTFM).size(), 6u);
    EXPECT_FALSE(heroes->m_filterAllButton->isInteractable());
}

TEST_F(HeroesPanelTest, AnOwnedHeroOpensOnItsEquipmentTabAndTellsTheTutorial)
{
    int selected = 0;
    HeroesPanel::onHeroSelected.Add(*heroes, [&selected] { ++selected; });
    OpenHeroes();
    ASSERT_TRUE(driver.ClickNode("HeroCard_Lyra"));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(uiManager->currentPanel(), hero);
    EXPECT_EQ(hero->idCharacter(), "Lyra");
    EXPECT_EQ(hero->idTabEnabled(), HeroPanel::HeroPanelType::EquipmentPanel);
    // The whole record is compared, so a second init or a level-up request made on opening would
    // fail here.
    EXPECT_EQ(equipment->calls, (std::vector<std::string>{"init Lyra"}));
    ASSERT_TRUE(driver.ClickNode("Back"));
    EXPECT_EQ(uiManager->currentPanel(), heroes);
}

TEST_F(HeroesPanelTest, AHeroNotOwnedOpensTheShowcaseOnlyPastTheTutorialsSecondStep)
{
    int selected = 0;
    HeroesPanel::onHeroSelected.Add(*heroes, [&selected] { ++selected; });
    OpenHeroes();
    // The two steps sit on either side of the limit: 1 still holds the tap back, 2 lets it
    // through. The step is changed with the collection already open, so it has to be read at the
    // tap.
    tutorial->step = 1;
    ASSERT_TRUE(driver.ClickNode("HeroCard_Runar"));
    EXPECT_EQ(uiManager->currentPanel(), heroes);

    tutorial->step = 2;
    ASSERT_TRUE(driver.ClickNode("HeroCard_Runar"));
    driver.AdvanceFrames(1);
    EXPECT_EQ(uiManager->currentPanel(), showcase);
    EXPECT_EQ(showcase->idCharacter(), "Runar");
    EXPECT_EQ(showcase->panelTypeToReturnTo(), CharacterShowcasePanel::PanelTypeToReturn::Heroes);
    EXPECT_FALSE(showcase->m_unlockedTxt->activeSelf()) << "no new-hero caption";
    // Neither tap may raise the event, which is for owned heroes: the count stays at 0 both when
    // held back and when the showcase opens.
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(driver.ClickNode("Back"));
    EXPECT_EQ(uiManager->currentPanel(), heroes);
}

// A plain test without the fixture, which creates a profile of its own: the first check needs a
// moment when none exists.
TEST(HeroesTutorialTest, WithoutATutorialTheAccountsSavedStepDecides)
{
    const NullHeroesTutorial none;
    EXPECT_EQ(none.tutoStepIndex(), 0) << "no account";
    Engine engine;
    auto* profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
    profile->tutoStepIndex = 3;
    EXPECT_EQ(none.tutoStepIndex(), 3);
}

class HeroesPanelPictureTest : public HeroesPanelTest
{
protected:
    HeroesPanelPictureTest() : HeroesPanelTest(SdlOffscreenBackend::Create(UiTheme::kScreenSize, error)) {}

    std::string error;
};

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST_F(HeroesPanelPictureTest, TheCollectionIsDrawnWithItsFilterRowAndCards)
{
    // The render system exists only when the fixture was given a backend, so there is nothing to
    // capture without one.
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    OpenHeroes();
    driver.AdvanceFrames(2);
    const std::string path = (std::filesystem::current_path() / "heroes-panel.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    // The fixed sample positions below hold only for this picture size.
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // A point close to the left edge serves as the reference colour. The checks ask only that
    // something different is drawn at the other points, not what it looks like.
    const Color backdrop = image->GetPixel(5, 470);
    EXPECT_FALSE(Near(image->GetPixel(270, 150), backdrop)) << "the filter row";
    // The point a touch would hit is used directly as a pixel position, which needs input and
    // picture to share one scale.
    const Vec2 kops = *Canvas::FindNodeInputPoint(engine, "HeroCard_Kops");
    EXPECT_FALSE(Near(image->GetPixel(static_cast<int>(kops.x), static_cast<int>(kops.y)), backdrop))
        << "the first card";
}

} // namespace
} // namespace ostrel::testing
