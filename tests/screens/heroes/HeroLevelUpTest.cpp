// The equipment tab's level-up played with injected touches against the backend stand-in: quick
// taps gathered into one request, the gate level sent at once and then confirmed with its spell
// rank, the several-levels button, the level cap, a change of hero while levels wait, and a
// refused request taken back; what the tab predicts is what the server charges.
#include "tests/screens/heroes/HeroLevelUpFixture.h"

namespace ostrel::testing
{
namespace
{

constexpr const char* kLevelUp = "increaseCharacterLevel";
// Frames between two taps: longer than the level-up button's cool-down, far shorter than the
// quiet second.
constexpr int kTapGap = 8;

class HeroLevelUpTest : public HeroLevelUpFixture
{
protected:
    explicit HeroLevelUpTest(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroLevelUpFixture(std::move(backend))
    {
    }

    void Tap(const std::string& button) { HeroLevelUpFixture::Tap(button, kTapGap); }
    int SoftCost(int level) const { return OstrelHelper::GetLevelUpCost(level, CostSettings()).sc; }
    bool Interactable(const Ref<PushButton>& button) const { return button && button->isInteractable(); }
};

TEST_F(HeroLevelUpTest, ThreeQuickTapsAreSentAsOneRequestAfterAQuietSecond)
{
    OpenHero("Kops");
    ASSERT_EQ(Hero("Kops").level, 1);
    const int price = SoftCost(1) + SoftCost(2) + SoftCost(3);
    EXPECT_EQ(equipment->m_softCurrencyText->text(),
              std::to_string(kStartSC) + "/" + std::to_string(SoftCost(1)));

    Tap("LevelUp");
    Tap("LevelUp");
    Tap("LevelUp");
    EXPECT_EQ(Hero("Kops").level, 4) << "each tap raises the level at once";
    EXPECT_EQ(Balance("SC"), kStartSC - price) << "and takes its price from the shown balance";
    EXPECT_EQ(equipment->m_levelText->text(), "4");
    EXPECT_FALSE(Interactable(equipment->m_nextHeroBtn)) << "no other hero while levels wait";
    EXPECT_GT(equipment->levelUpRequestTimer(), 0.0f);
    EXPECT_EQ(SentCount(kLevelUp), 0) << "nothing is sent while the taps come";

    // The quiet second is game time: a paused game holds the batch.
    engine.time().timeScale = 0.0f;
    driver.AdvanceFrames(120);
    EXPECT_EQ(SentCount(kLevelUp), 0);
    engine.time().timeScale = 1.0f;
    driver.AdvanceFrames(30);
    EXPECT_EQ(SentCount(kLevelUp), 0);
    SettleLevelUp();
    EXPECT_EQ(SentCount(kLevelUp), 1) << "one request for the three levels";
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Interactable(equipment->m_nextHeroBtn));
    EXPECT_EQ(equipment->levelUpRequestTimer(), -1.0f);

    // The several-levels button shows the levels it adds and their price, leaves the balance to
    // the server's answer and sends at once.
    const HeroEquipmentPanel::MaxLevelUp max = equipment->GetMaxLevelUp(4, Balance("SC"));
    EXPECT_EQ(max.count, 16) << "from level 4 it stops at the gate of level 20";
    EXPECT_EQ(equipment->m_levelUPMaxBtn->m_texts[0]->text(), "+16 " + words.Translate("LVL"));
    const int balanceBefore = Balance("SC");
    Tap("LevelUpMax");
    EXPECT_EQ(Hero("Kops").level, 20);
    EXPECT_EQ(Balance("SC"), balanceBefore);
    EXPECT_TRUE(Busy());
    SettleLevelUp();
    EXPECT_EQ(SentCount(kLevelUp), 2);
    EXPECT_EQ(Balance("SC"), balanceBefore - max.cost) << "the server charged the price shown";

    ReloadAccount();
    EXPECT_EQ(Hero("Kops").level, 20);
    EXPECT_EQ(Balance("SC"), kStartSC - price - max.cost);
}

// With a balance of exactly two levels' price the button adds one level: a second one must keep
// the whole price below the balance.
TEST_F(HeroLevelUpTest, TheSeveralLevelsCountStopsBelowTheBalanceAndAtTheNextGate)
{
    struct Row
    {
        int level;
        int balance;
        int count;
    };
    const Row rows[] = {
        {5, SoftCost(5) + SoftCost(6), 1},
        {5, SoftCost(5) + SoftCost(6) + 1, 2},
        {5, 0, 1},
        {33, 1'000'000, 7},
        {299, 1'000'000, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.level);
        SCOPED_TRACE(row.balance);
        EXPECT_EQ(equipment->GetMaxLevelUp(row.level, row.balance).count, row.count);
    }
}

TEST_F(HeroLevelUpTest, ATapAtLevelNineteenSendsAtOnceThenTheGateLevelIsConfirmedWithItsPrices)
{
    RaiseLevel("Kops", 19);
    OpenHero("Kops");
    Tap("LevelUp");
    EXPECT_EQ(Hero("Kops").level, 20);
    EXPECT_TRUE(Busy()) << "reaching a gate sends the batch without waiting";
    EXPECT_TRUE(equipment->isRequestInFlight());
    EXPECT_FALSE(equipment->CanClickLevelUp());
    SettleLevelUp();
    EXPECT_EQ(SentCount(kLevelUp), 2);

    // At the gate only the step button is offered, priced in both currencies.
    const OstrelHelper::LevelUpCost gate = OstrelHelper::GetLevelUpCost(20, CostSettings());
    ASSERT_GT(gate.he, 0);
    EXPECT_FALSE(Shown(equipment->m_levelUPBtn));
    EXPECT_FALSE(Shown(equipment->m_levelUPMaxBtn));
    EXPECT_TRUE(Shown(equipment->m_levelUPStepBtn));
    EXPECT_FALSE(Shown(*equipment->m_currencyMaxContainer));
    EXPECT_EQ(equipment->m_softCurrencyText->text(),
              std::to_string(Balance("SC")) + "/" + std::to_string(gate.sc));
    EXPECT_EQ(equipment->m_rubyCurrencyText->text(),
              std::to_string(Balance("HE")) + "/" + std::to_string(gate.he));
    EXPECT_TRUE(equipment->CanClickLevelUp());

    // Closing the confirmation gives the buttons back; it names the active spell at level 20.
    Tap("LevelUpStep");
    ASSERT_EQ(uiManager->activePopup(), levelUpPopup);
    EXPECT_FALSE(equipment->CanClickLevelUp());
    EXPECT_EQ(levelUpPopup->m_abilityTypeText->text(), words.Translate("ACTIVE_ABILITY"));
    EXPECT_EQ(levelUpPopup->m_abilityNameText->text(),
              ApplicationManager::currentCulture().ToUpper(words.Translate("HERO/KOPS_ACTIVE")));
    EXPECT_EQ(levelUpPopup->m_abilityLevelText->text(),
              words.Translate("LVL") + "1 > <color=#00FF00>LV2</color>");
    EXPECT_EQ(levelUpPopup->m_abilityImage->sprite.texture, "spell_Kops");
    Tap("CloseLevelUp");
    EXPECT_FALSE(Shown(levelUpPopup->GetObject()));
    EXPECT_TRUE(equipment->CanClickLevelUp());
    EXPECT_EQ(SentCount(kLevelUp), 2);

    const int sc = Balance("SC");
    const int he = Balance("HE");
    driver.AdvanceFrames(60);
    Tap("LevelUpStep");
    Tap("ConfirmLevelUp");
    EXPECT_FALSE(Shown(levelUpPopup->GetObject()));
    EXPECT_TRUE(Busy());
    SettleLevelUp();
    EXPECT_EQ(Hero("Kops").level, 21);
    EXPECT_EQ(Balance("SC"), sc - gate.sc);
    EXPECT_EQ(Balance("HE"), he - gate.he);
    EXPECT_TRUE(Shown(equipment->m_levelUPBtn));
    EXPECT_EQ(equipment->m_spellButton->m_texts[0]->text(), words.Translate("LVL") + " 2");
    ReloadAccount();
    EXPECT_EQ(Hero("Kops").level, 21);
    EXPECT_EQ(Balance("HE"), he - gate.he);
}

// At level 40 the gate raises the passive spell, shown from rank 1 to 2.
TEST_F(HeroLevelUpTest, TheGateAtFortyNamesThePassiveSpell)
{
    RaiseLevel("Kops", 40);
    OpenHero("Kops");
    Tap("LevelUpStep");
    ASSERT_EQ(uiManager->activePopup(), levelUpPopup);
    EXPECT_EQ(levelUpPopup->m_abilityTypeText->text(), words.Translate("PASSIVE_ABILITY"));
    EXPECT_EQ(levelUpPopup->m_abilityLevelText->text(),
              words.Translate("LVL") + "1 > <color=#00FF00>LV2</color>");
    EXPECT_EQ(levelUpPopup->m_abilityImage->sprite.texture, "passive_Kops");
    uiManager->Back(false);
    driver.AdvanceFrames(1);
    EXPECT_TRUE(equipment->CanClickLevelUp()) << "the back key closes it like its close button";
}

// Zhang is Legendary: at ascension 0 his cap is level 80.
TEST_F(HeroLevelUpTest, AHeroAtItsCapIsToldToAscendAndTheServerRefusesALevelPastIt)
{
    RaiseLevel("Zhang", 80);
    OpenHero("Zhang");
    EXPECT_TRUE(Shown(*equipment->m_needAscendText));
    EXPECT_FALSE(Shown(*equipment->m_currencyContainer));
    EXPECT_FALSE(Shown(*equipment->m_maxedOutLevel));
    EXPECT_FALSE(equipment->CanClickLevelUp());
    Tap("LevelUpStep");
    EXPECT_EQ(uiManager->activePopup(), nullptr) << "a tap on a locked button does nothing";

    std::optional<bool> answer;
    PlayerProfileBackend::IncreaseCharacterLevel("Zhang", 81, [&](bool success) { answer = success; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(Hero("Zhang").level, 80);
}

// The arrow key used to change the hero with the levels still waiting: the timer then sent the
// new hero's unchanged level and the first hero's levels were lost.
TEST_F(HeroLevelUpTest, ChangingHeroWhileLevelsWaitSendsThemForTheHeroTheyWereTakenFor)
{
    RaiseLevel("Brutos", 2);
    OpenHero("Kops");
    Tap("LevelUp");
    Tap("LevelUp");
    ASSERT_EQ(Hero("Kops").level, 3);
    const std::string next =
        profile->sortedUnlockedCharacterList
            .at((heroPanel->FindIndex() + 1) % profile->sortedUnlockedCharacterList.size())
            .id;
    ASSERT_EQ(next, "Brutos") << "the sorted list puts Brutos after Kops";
    driver.PressKey(KeyCode::Right);
    EXPECT_EQ(equipment->idCharacter(), "Brutos");
    EXPECT_FALSE(equipment->CanClickLevelUp()) << "Kops's answer is still to come";
    SettleLevelUp();
    EXPECT_TRUE(equipment->CanClickLevelUp());
    Tap("LevelUp");
    SettleLevelUp();

    // A caller that shows another hero without sending first is covered by the tab itself.
    Tap("LevelUp");
    equipment->Init("Kops");
    SettleLevelUp();
    EXPECT_EQ(SentCount(kLevelUp), 1 + 3) << "Brutos levelled before, then three batches";

    ReloadAccount();
    EXPECT_EQ(Hero("Kops").level, 3);
    EXPECT_EQ(Hero("Brutos").level, 4);
}

// A refused batch used to leave its levels and the lowered balance in the mirror, unpaid.
TEST_F(HeroLevelUpTest, ARefusedBatchPutsTheLevelAndTheBalanceBack)
{
    OpenHero("Kops");
    RefuseFunction(kLevelUp);
    Tap("LevelUp");
    Tap("LevelUp");
    ASSERT_EQ(Hero("Kops").level, 3);
    ASSERT_LT(Balance("SC"), kStartSC);
    SettleLevelUp();
    EXPECT_EQ(SentCount(kLevelUp), 1);
    EXPECT_EQ(Hero("Kops").level, 1);
    EXPECT_EQ(Balance("SC"), kStartSC);
    EXPECT_EQ(equipment->m_levelText->text(), "1");
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(equipment->CanClickLevelUp());
    ReloadAccount();
    EXPECT_EQ(Hero("Kops").level, 1);
    EXPECT_EQ(Balance("SC"), kStartSC);
}

class HeroLevelUpPictureTest : public HeroLevelUpTest
{
protected:
    HeroLevelUpPictureTest() : HeroLevelUpTest(Offscreen(error)) {}

    std::string error;
};

TEST_F(HeroLevelUpPictureTest, TheEquipmentTabOfALevelledHeroIsDrawnWhole)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    RaiseLevel("Kops", 18);
    OpenHero("Kops");
    Tap("LevelUp");
    // The level-up effect has just begun at the model's feet.
    driver.AdvanceFrames(28);
    SavePicture("hero-levelup.png");
}

} // namespace
} // namespace ostrel::testing
