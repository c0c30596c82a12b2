// The fight statistics popup filled from fighters whose numbers come from the fight's own damage
// and healing resolution, and a picture of it after a whole headless fight.
#include "staging/CombatStatsPopup.h"
#include "combat/ALivingEntity.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/UiTheme.h"
#include "progression/GameAssets.h"
#include "staging/CombatStatsPopupBuilder.h"
#include "tests/combat/ShippedFight.h"
#include "tests/support/StillFighter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

// The shipped asset registry, read once: the portraits' names and the monsters' colour shifts.
const GameAssets& ShippedAssets()
{
    // Loaded on the first call and kept until the program ends, so the popups can hold its
    // address. Load errors are reported as failures of whichever test asks first. ADD_FAILURE is
    // used because the fatal assertions can't be used in a function that returns a value.
    static const GameAssets assets = []
    {
        std::vector<std::string> errors;
        GameAssets loaded = GameAssets::Load(ContentFolder::Path(), errors);
        loaded.Initialize();
        for (const std::string& error : errors)
            ADD_FAILURE() << error;
        return loaded;
    }();
    return assets;
}

// A hit credited to `source` whose amount reaches the records unchanged, which the tests rely on
// when they compare exact totals. Life steal is off so that dealing damage never adds to the
// attacker's healing, which the first test expects to stay 0.
Damage Hit(ASensibleEntity& source, std::int32_t amount)
{
    Damage damage;
    damage.damageSource = &source;
    damage.damage = amount;
    damage.damageType = DamageType::True;
    damage.disableLifeSteal = true;
    return damage;
}

// Two heroes and two monsters standing still; the tests land the hits that fill their records.
class CombatStatsPopupTest : public ::testing::Test
{
protected:
    // The fighters are placed once the manager exists, since each is handed to it, and the popup
    // is built last. It is left empty here: each test lands its hits first and then calls
    // `InitPanel`, which reads the records.
    CombatStatsPopupTest()
    {
        manager =
            engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        kops = &Place("Kops", -2.0f, CombatSide::Player);
        lyra = &Place("Lyra", -1.0f, CombatSide::Player);
        slime = &Place("MonsterSlime", 1.0f, CombatSide::Enemy);
        wolf = &Place("MonsterWolf", 2.0f, CombatSide::Enemy);
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Canvas");
        Engine::BuildScope build(engine);
        popup = &CombatStatsPopupBuilder::Build(canvas.GetObject(), &ShippedAssets());
    }

    ALivingEntity& Place(const char* id, float x, CombatSide side)
    {
        ALivingEntity& fighter = PlaceStillFighter<ALivingEntity>(engine, fight, *manager, x, side);
        fighter.id = id;
        // Enough hit points to outlive the largest hit of these tests, 1,200,000, so that nobody
        // dies and the whole amount is counted. The maximum and the current value are set
        // together, so a fighter starts at full health.
        fighter.m_hp = fighter.m_currentHp = 2'000'000;
        return fighter;
    }

    EntityList Players() const { return {kops, lyra}; }
    EntityList Enemies() const { return {slime, wolf}; }

    // Walks the direct children of one side's container in their order and passes over those
    // without a stat line, so an index into the result is the line's place on that side.
    std::vector<CharacterStatLine*> Lines(const Ref<Object>& container) const
    {
        std::vector<CharacterStatLine*> lines;
        for (Object* child : container->children())
            if (auto* line = child->GetComponent<CharacterStatLine>())
                lines.push_back(line);
        return lines;
    }

    // Finds the first entry of a fighter. After a second `InitPanel` without a reset a fighter has
    // two entries, and this still returns the older line. It throws when there is none, because a
    // reference can't stand for a missing line.
    CharacterStatLine& LineOf(const ASensibleEntity& fighter) const
    {
        for (const auto& entry : popup->statDictionary)
            if (entry.fighter.Get() == &fighter)
                return *entry.line;
        throw std::logic_error("no line for " + fighter.id);
    }

    // Declared first so that it is built before the engine and the fight and destroyed after them,
    // which keeps it in place while they start up and shut down.
    LogCapture quiet;
    FightContext fight{7};
    Engine engine;
    CombatManager* manager = nullptr;
    ALivingEntity* kops = nullptr;
    ALivingEntity* lyra = nullptr;
    ALivingEntity* slime = nullptr;
    ALivingEntity* wolf = nullptr;
    CombatStatsPopup* popup = nullptr;
};

TEST_F(CombatStatsPopupTest, EachFighterGetsALineOnItsSideWithItsNumbersAndBarsAgainstTheBest)
{
    // Damage dealt: kops 1.2M, lyra 600,000, wolf 300,000, slime 0. Damage taken: slime 1.2M, wolf
    // 600,000, kops 300,000, lyra 0. Each bar is the fighter's share of the highest value over
    // both sides, so wolf's 300,000 dealt fills 0.25 against kops, who is on the other side.
    slime->TakeDamage(Hit(*kops, 1'200'000), 1);
    wolf->TakeDamage(Hit(*lyra, 600'000), 1);
    kops->TakeDamage(Hit(*wolf, 300'000), 1);
    popup->InitPanel(Players(), Enemies());

    ASSERT_EQ(Lines(popup->m_playerStatParent).size(), 2u);
    ASSERT_EQ(Lines(popup->m_enemyStatParent).size(), 2u);
    const std::vector<float> alphas{Lines(popup->m_playerStatParent)[0]->backgroundImage->color.a,
                                    Lines(popup->m_playerStatParent)[1]->backgroundImage->color.a,
                                    Lines(popup->m_enemyStatParent)[0]->backgroundImage->color.a,
                                    Lines(popup->m_enemyStatParent)[1]->backgroundImage->color.a};
    EXPECT_EQ(alphas, (std::vector<float>{0.2f, 0.1f, 0.2f, 0.1f})) << "alternating over both sides";

    struct Case
    {
        ALivingEntity* fighter;
        const char* damage;
        float damageBar;
        const char* taken;
        float takenBar;
    };
    // Also pins the number format: 1,200,000 is shortened to "1.2M", while 600,000 and 300,000 are
    // still written out in full.
    for (const Case& c : {Case{kops, "1.2M", 1.0f, "300000", 0.25f}, Case{lyra, "600000", 0.5f, "0", 0.0f},
                          Case{wolf, "300000", 0.25f, "600000", 0.5f}, Case{slime, "0", 0.0f, "1.2M", 1.0f}})
    {
        const CharacterStatLine& line = LineOf(*c.fighter);
        EXPECT_EQ(line.damageText->text(), c.damage) << c.fighter->id;
        EXPECT_FLOAT_EQ(line.damageSlider->value(), c.damageBar) << c.fighter->id;
        EXPECT_EQ(line.damageTakenText->text(), c.taken) << c.fighter->id;
        EXPECT_FLOAT_EQ(line.damageTakenSlider->value(), c.takenBar) << c.fighter->id;
        EXPECT_EQ(line.healText->text(), "0") << "nobody healed: " << c.fighter->id;
        EXPECT_EQ(line.healSlider->value(), 0.0f) << "nobody healed, and no division by the best 0";
    }
    // The popup sorts its own list while it looks for the best of each column, and damage taken is
    // the last order it leaves: 1.2M, 600,000, 300,000, 0. The lines on screen don't follow it, so
    // read them through the containers or the dictionary.
    EXPECT_EQ(popup->allEntities, (EntityList{slime, wolf, kops, lyra})) << "left sorted by damage taken";

    EXPECT_EQ(LineOf(*kops).heroImage->sprite.texture,
              ShippedAssets().GetCharacterAssets("Kops")->characterPortraitSprite);
    // Heroes and monsters take their portraits from different tables. A monster's portrait also
    // carries a hue, saturation and value shift, which must reach the image along with the sprite.
    const auto* wolfAssets = ShippedAssets().GetMonsterAssets("MonsterWolf");
    const ZembrinImage& wolfPortrait = *LineOf(*wolf).heroImage;
    EXPECT_EQ(wolfPortrait.sprite.texture, wolfAssets->monsterPortraitSprite);
    EXPECT_EQ(wolfPortrait.hueShift, wolfAssets->hsvSpriteColor.hue);
    EXPECT_EQ(wolfPortrait.saturation, wolfAssets->hsvSpriteColor.saturation);
    EXPECT_EQ(wolfPortrait.value, wolfAssets->hsvSpriteColor.value);
}

TEST_F(CombatStatsPopupTest, HealingBarsFollowTheBestHealer)
{
    // Opens a gap below the 2,000,000 maximum, so that the heals have something to restore and
    // count in full.
    kops->m_currentHp = 1000;
    slime->m_currentHp = 1000;
    // The healing is credited to the healer given in `Heal`, not to the one healed. Lyra's 400 is
    // the best and fills her bar, wolf's 100 fills 0.25, and kops, who was healed, still shows 0.
    kops->ReceiveHealing(Heal(lyra, 400, false, 0.0f), false);
    slime->ReceiveHealing(Heal(wolf, 100, false, 0.0f), false);
    popup->InitPanel(Players(), Enemies());
    EXPECT_EQ(LineOf(*lyra).healText->text(), "400");
    EXPECT_FLOAT_EQ(LineOf(*lyra).healSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(LineOf(*wolf).healSlider->value(), 0.25f);
    EXPECT_EQ(LineOf(*kops).healText->text(), "0");
    EXPECT_EQ(LineOf(*kops).healSlider->value(), 0.0f);
}

TEST_F(CombatStatsPopupTest, OpeningTwiceAppendsTheFightersAgainUntilTheReset)
{
    slime->TakeDamage(Hit(*kops, 100), 1);
    popup->InitPanel(Players(), Enemies());
    popup->InitPanel(Players(), Enemies());
    // `InitPanel` adds to what is there and clears nothing: four fighters opened twice make eight
    // entries, and two of them on the player side make four lines.
    EXPECT_EQ(popup->allEntities.size(), 8u);
    EXPECT_EQ(popup->statDictionary.size(), 8u);
    EXPECT_EQ(Lines(popup->m_playerStatParent).size(), 4u);
    // Goes through the entries by hand because `LineOf` would return only the first of the two
    // lines that kops has.
    for (const auto& entry : popup->statDictionary)
    {
        if (entry.fighter.Get() == kops)
        {
            EXPECT_FLOAT_EQ(entry.line->damageSlider->value(), 1.0f) << "both of its lines are filled";
        }
    }

    // Taken before the reset, because the dictionary that leads to the line is emptied by it. The
    // reference turns false once the line is destroyed, and it is checked without running a frame,
    // so the destruction has to be immediate.
    const Ref<CharacterStatLine> oldLine = &LineOf(*kops);
    popup->ResetPopup();
    EXPECT_TRUE(popup->allEntities.empty());
    EXPECT_TRUE(popup->statDictionary.empty());
    EXPECT_FALSE(oldLine) << "its lines are destroyed";
    EXPECT_TRUE(Lines(popup->m_playerStatParent).empty());

    popup->InitPanel({kops}, {slime});
    EXPECT_EQ(Lines(popup->m_playerStatParent).size(), 1u);
    EXPECT_EQ(Lines(popup->m_enemyStatParent).size(), 1u);
    EXPECT_EQ(Lines(popup->m_playerStatParent)[0]->backgroundImage->color.a, 0.2f) << "counted from 0 again";
}

TEST_F(CombatStatsPopupTest, AFighterGoneSinceTheFightKeepsItsLineWithoutBreakingTheOthers)
{
    slime->TakeDamage(Hit(*kops, 100), 1);
    slime->TakeDamage(Hit(*lyra, 50), 1);
    // At this point kops leads with 100 and lyra's 50 fills half of her bar.
    popup->InitPanel(Players(), {});
    // The manager's list is emptied before the fighter is destroyed, so the manager isn't left
    // with an entry for a fighter that no longer exists.
    manager->SideList(CombatSide::Player).clear();
    engine.Destroy(&kops->GetObject());
    // Adds the monsters and fills the older lines again. The entry of kops stays, which makes
    // four, but its 100 no longer counts as the best, so lyra's 50 is measured against itself and
    // her bar goes from 0.5 to 1.
    popup->InitPanel({}, Enemies());
    EXPECT_EQ(popup->statDictionary.size(), 4u);
    EXPECT_FLOAT_EQ(LineOf(*lyra).damageSlider->value(), 1.0f) << "the best of the fighters still there";
}

// A picture for a person to look at: the popup filled after a whole fight of three heroes
// against the second world's first level, drawn by the software renderer at the game's size.
TEST(CombatStatsPopupPicture, AfterAFightThePopupShowsEveryFighter)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::vector<std::string> errors;
    const LocalisationTable english = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
    // The lookup refers to the local table `english`, so the previous one has to be put back
    // before this test ends. That is done right after the fight, ahead of the assertions that
    // could leave the test early.
    const auto previousLookup =
        LocalizedText::SetLookup([&english](std::string_view term, std::span<const LocalizedText::Parameter>)
                                 { return english.Translate(term); });
    // The game paints no portraits of its own yet: each portrait name shows the placeholder of
    // its fighter.
    for (const char* id : {"Izael", "Brutos", "Lyra"})
        SpriteRegistry::Get().Register(ShippedAssets().GetCharacterAssets(id)->characterPortraitSprite,
                                       *SpriteRegistry::Get().Find(std::string("hero/") + id));
    for (const auto& monster : ShippedAssets().monsters())
        SpriteRegistry::Get().Register(monster.monsterPortraitSprite,
                                       *SpriteRegistry::Get().Find("monster/" + monster.name));

    EntityList players;
    EntityList enemies;
    bool shown = false;
    std::string saved;
    // Called by the fight with its frame number and manager. It notes the fighters on frame 0,
    // does nothing while the fight runs, and builds, checks and draws the popup once when the
    // state reaches End. A failed assertion in here leaves only this callback; the fight and the
    // test carry on.
    const auto watch = [&](std::uint64_t frame, const ACombatManager& fightManager)
    {
        const auto& manager = dynamic_cast<const CombatManager&>(fightManager);
        // The lists are copied at the start, so the popup is given all the fighters that began the
        // fight, whatever happens to the manager's own lists later.
        if (frame == 0)
        {
            for (const auto& info : manager.m_playerEntityCombatInfos)
                players.push_back(info.entity);
            for (const auto& info : manager.m_enemyEntityCombatInfos)
                enemies.push_back(info.entity);
        }
        if (shown || manager.GetCombatState() != ACombatManager::CombatState::End)
            return;
        // Set before the work and not after it, so that a failure below isn't repeated on each
        // later frame that still reports End.
        shown = true;
        // The callback is handed only the frame and the manager, so it reaches the engine running
        // the fight this way. The popup has to be built now, while that engine and its fighters
        // still exist.
        Engine& engine = Engine::Current();
        std::string error;
        auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
        ASSERT_TRUE(backend) << error;
        // Kept because the render system takes over the backend on the next line, and the
        // screenshot is still asked of the backend itself. The pointer holds as long as `render`
        // does, until the callback returns.
        SdlOffscreenBackend* offscreen = backend.get();
        RenderSystem render(engine, std::move(backend));
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Canvas");
        CombatStatsPopup* popup = nullptr;
        {
            Engine::BuildScope build(engine);
            popup = &CombatStatsPopupBuilder::Build(canvas.GetObject(), &ShippedAssets());
        }
        popup->InitPanel(players, enemies);
        ASSERT_EQ(popup->statDictionary.size(), players.size() + enemies.size());
        for (const auto& entry : popup->statDictionary)
        {
            ASSERT_TRUE(entry.fighter && entry.line);
            const EntityAnalytics& analytics = *entry.fighter->entityAnalytics;
            // Compared with plain digits, so this holds only while the totals stay under the size
            // at which the popup shortens them, as it does with 1.2M. The cast drops any fraction.
            EXPECT_EQ(entry.line->damageText->text(), std::to_string(static_cast<long>(analytics.damageDone)))
                << entry.fighter->id;
            EXPECT_EQ(entry.line->damageTakenText->text(),
                      std::to_string(static_cast<long>(analytics.totalDamageReceived)))
                << entry.fighter->id;
        }
        // No engine frame runs between building the popup and drawing it, so the layout is worked
        // out here by force; otherwise the picture would be taken before the lines had found their
        // places.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas.GetObject().GetComponent<RectTransform>());
        render.RenderFrame();
        saved = (std::filesystem::current_path() / "stats-popup.png").string();
        EXPECT_TRUE(offscreen->SaveScreenshot(saved));
        // The fight can go on for more frames after this one, so the canvas is taken out again
        // along with the local render system.
        engine.Destroy(&canvas.GetObject());
    };
    const FightOutcome outcome = shipped.Fight(2, 1, {{"Izael", 6}, {"Brutos", 6}, {"Lyra", 6}}, 5, watch);
    LocalizedText::SetLookup(previousLookup);
    ASSERT_TRUE(shown) << "the fight never ended";
    ASSERT_GE(enemies.size(), 2u);

    std::string error;
    // The checks read the file back from disk, so they cover the saving as well as the drawing.
    const auto image = LoadPng(saved, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // Compares red, green and blue with a tolerance of 0.03 each, about 7 steps of 255, and leaves
    // alpha out.
    const auto near = [](Color a, Color b)
    { return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f; };
    // These pixel positions belong to the 540 by 960 picture asserted above; a change to the
    // popup's layout has to move them too. The portrait is checked the other way round: its pixel
    // only has to differ from the frame's colour, which shows that something was drawn over it.
    EXPECT_TRUE(near(image->GetPixel(40, 700), UiTheme::kPopupFrame)) << "the frame";
    EXPECT_TRUE(near(image->GetPixel(190, 870), UiTheme::kButton)) << "the close button";
    EXPECT_FALSE(near(image->GetPixel(58, 130), UiTheme::kPopupFrame)) << "the first hero's portrait";
}

} // namespace
} // namespace ostrel::testing
