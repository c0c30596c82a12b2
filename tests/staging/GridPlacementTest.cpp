// The formation grid's placement rules: the layout of its spots, the bonus tiles, the used flag
// with its counts and tints, the links between spots and previews, the highlight, gliding, the
// label and the formation the fight reads.
#include "tests/staging/GridFixture.h"

#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterPreviewCanvas.h"
#include "staging/GridSpotCollider.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ostrel
{
namespace
{

using testing::GridFixture;

constexpr float kNear = 1e-4f;

class GridPlacementTest : public GridFixture
{
protected:
    // Counts entries because the list can hold a preview more than once: a move from one ally spot
    // to another adds an entry and leaves the old one in place, and a reset takes a single entry
    // out.
    std::size_t Occurrences(const CharacterPreview& preview) const
    {
        return static_cast<std::size_t>(
            std::count_if(grid->listAllyPreview.begin(), grid->listAllyPreview.end(),
                          [&preview](const Ref<CharacterPreview>& entry) { return entry == &preview; }));
    }

    // Every spot and preview point at each other, and a spot is used exactly while occupied.
    void ExpectLinksHold()
    {
        for (const auto* list : {&grid->listAllyPos, &grid->listEnemyPos})
            for (const Ref<GridSpot>& spot : *list)
            {
                EXPECT_EQ(spot->isUsed(), spot->characterPreview() != nullptr) << spot->GetObject().name();
                if (CharacterPreview* preview = spot->characterPreview())
                {
                    EXPECT_EQ(preview->GetGridSpot(), spot.Get()) << spot->GetObject().name();
                }
            }
    }

    // Counts the flags on the spots themselves, which gives the tests a figure to hold against the
    // grid's own numAlly().
    std::int32_t UsedAllySpots() const
    {
        return static_cast<std::int32_t>(std::count_if(grid->listAllyPos.begin(), grid->listAllyPos.end(),
                                                       [](const Ref<GridSpot>& spot)
                                                       { return spot->isUsed(); }));
    }
};

TEST_F(GridPlacementTest, TheSpotsStandWhereTheLayoutRulePutsThem)
{
    // Columns 0, 1, 2 of rows 0 to 3; the middle column is staggered by half a row.
    const float allyY[4][3] = {
        {-1.34f, -2.01f, -1.34f}, {0.0f, -0.67f, 0.0f}, {1.34f, 0.67f, 1.34f}, {2.68f, 2.01f, 2.68f}};
    // Ally rows climb by 1.34 and enemy rows descend by 1.34, so index 0 is near the bottom on one
    // side and near the top on the other. The stagger turns round as well: the middle column sits
    // 0.67 lower for allies and 0.67 higher for enemies.
    const float enemyY[4][3] = {
        {2.01f, 2.68f, 2.01f}, {0.67f, 1.34f, 0.67f}, {-0.67f, 0.0f, -0.67f}, {-2.01f, -1.34f, -2.01f}};
    // The enemy side uses the same values with the sign changed, so column 0 is the outermost on
    // both sides.
    const float allyX[3] = {-4.2f, -2.77f, -1.34f};
    ASSERT_EQ(grid->listAllyPos.size(), 12u);
    ASSERT_EQ(grid->listEnemyPos.size(), 12u);
    const auto& formation = grid->allySpots();
    for (std::size_t i = 0; i < 12; ++i)
    {
        // Indices run along a row first. Spot 7 is row 2, column 1, which puts the ally at (-2.77,
        // 0.67) and the enemy at (2.77, 0).
        const std::size_t row = i / 3;
        const std::size_t column = i % 3;
        const Vec3 ally = Ally(i).GetTransform().GetPosition();
        const Vec3 enemy = Enemy(i).GetTransform().GetPosition();
        EXPECT_NEAR(ally.x, allyX[column], kNear) << i;
        EXPECT_NEAR(ally.y, allyY[row][column], kNear) << i;
        EXPECT_NEAR(enemy.x, -allyX[column], kNear) << i;
        EXPECT_NEAR(enemy.y, enemyY[row][column], kNear) << i;
        EXPECT_EQ(Ally(i).m_spotID, static_cast<std::int32_t>(i));
        EXPECT_EQ(formation[i].position, ally) << "the fight reads the spots where they stand";
    }
}

TEST_F(GridPlacementTest, ExactlyOneTileShowsOnAllySpotsAndNoneOnEnemySpots)
{
    struct Case
    {
        std::int32_t value;
        SpotBonus stored;
        const char* sprite;
    };
    const Case cases[] = {{0, SpotBonus::None, GridBuilder::kNormalTile},
                          {1, SpotBonus::ATK, GridBuilder::kAtkTile},
                          {2, SpotBonus::DEF, GridBuilder::kDefTile},
                          {3, SpotBonus::CRIT, GridBuilder::kCritTile},
                          {4, SpotBonus::ENERGY, GridBuilder::kEnergyTile},
                          // An unknown number from title data: the plain tile and no bonus.
                          {7, SpotBonus::None, GridBuilder::kNormalTile},
                          {-1, SpotBonus::None, GridBuilder::kNormalTile}};
    for (const Case& c : cases)
    {
        // The same two spots serve all the cases in turn, so each case also checks that the tile
        // shown by the case before it has been switched off.
        for (GridSpot* spot : {&Ally(4), &Enemy(4)})
        {
            spot->SetBonusType(static_cast<SpotBonus>(c.value));
            EXPECT_EQ(spot->bonusType(), c.stored) << c.value;
            int shown = 0;
            for (const GridSpot::GridTile* tile : {&spot->m_normalTile, &spot->m_atkTile, &spot->m_defTile,
                                                   &spot->m_critTile, &spot->m_manaTile})
                shown += tile->tileGO->activeSelf() ? 1 : 0;
            ASSERT_NE(spot->currentGraphic(), nullptr);
            const bool ally = spot->m_spotType == GridSpot::SpotType::Ally;
            EXPECT_EQ(shown, ally ? 1 : 0) << c.value;
            EXPECT_EQ(spot->currentGraphic()->GetObject().activeSelf(), ally) << c.value;
            // An enemy spot chooses its graphic like an ally spot does and merely keeps the object
            // inactive, so the sprite is checked on both.
            EXPECT_EQ(spot->currentGraphic()->renderer()->sprite, c.sprite) << c.value;
        }
    }
}

TEST_F(GridPlacementTest, PlacementKeepsLinksCountsAndTheCountEvents)
{
    enum class Op
    {
        Set,    // preview a takes ally spot `spot`
        Swap,   // preview a swaps with preview b
        Reset,  // preview a leaves its spot
        Remove, // preview a leaves and is destroyed
    };
    struct Step
    {
        Op op;
        int a;
        int spot = 0;
        int b = 0;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // The counts sent through OnNumAllyUpdated while the steps run, in order.
        std::vector<std::int32_t> events;
        std::int32_t numAlly;
        std::vector<std::size_t> occurrences; // of previews 0 and 1 in the grid's list
    };
    // Each case starts with Kops on spot 0 and Lyra on spot 1, so the count begins at 2. Moving
    // Kops to spot 5 frees spot 0, which sends 1, and then uses spot 5, which sends 2. A reset
    // after the move sends one more 1. A second reset in a row finds no spot to free and sends
    // nothing.
    const Case cases[] = {
        {"a move to a free spot frees, then uses", {{Op::Set, 0, 5}}, {1, 2}, 2, {2, 1}},
        {"a swap changes no count", {{Op::Swap, 0, 0, 1}}, {}, 2, {1, 1}},
        {"a reset frees and leaves the list once", {{Op::Reset, 0}}, {1}, 1, {0, 1}},
        {"a reset twice is harmless", {{Op::Reset, 0}, {Op::Reset, 0}}, {1}, 1, {0, 1}},
        {"a move then a reset", {{Op::Set, 0, 5}, {Op::Reset, 0}}, {1, 2, 1}, 1, {1, 1}},
        {"a removal", {{Op::Remove, 1}}, {1}, 1, {1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so the heroes left by the case before have to go first.
        grid->Clear();
        engine.Step();
        std::vector<CharacterPreview*> previews{&Place("preview_Kops", Ally(0)),
                                                &Place("preview_Lyra", Ally(1))};
        Settle();
        // Placing the two heroes raised events of its own, and only those of the steps are to be
        // compared.
        allyCounts.clear();
        for (const Step& step : c.steps)
            switch (step.op)
            {
            case Op::Set:
                previews[step.a]->SetGridSpot(Ally(step.spot));
                break;
            case Op::Swap:
                previews[step.a]->SwapGridSpot(*previews[step.b]);
                break;
            case Op::Reset:
                previews[step.a]->ResetGridSpot();
                break;
            case Op::Remove:
                previews[step.a]->RemoveCharacter();
                break;
            }
        EXPECT_EQ(allyCounts, c.events);
        EXPECT_EQ(grid->numAlly(), c.numAlly);
        EXPECT_EQ(UsedAllySpots(), c.numAlly);
        ExpectLinksHold();
        for (std::size_t i = 0; i < previews.size(); ++i)
            if (Ref<CharacterPreview>(previews[i]))
            {
                EXPECT_EQ(Occurrences(*previews[i]), c.occurrences[i]) << i;
            }
        engine.Step();
    }
}

TEST_F(GridPlacementTest, EnemySpotsCountEnemiesAndLeaveTheAllyCountAlone)
{
    CharacterPreview& slime = Place("preview_MonsterSlime", Enemy(2), 3, true);
    EXPECT_EQ(grid->numEnemy, 1);
    EXPECT_EQ(grid->numAlly(), 0);
    EXPECT_TRUE(allyCounts.empty());
    // A negative x scale mirrors the figure.
    EXPECT_LT(slime.m_previewTransform->transform().localScale.x, 0.0f) << "enemies face the heroes";
    // This is the view the fight gets of a spot. The id is the character's name, without the
    // "preview_" in front of the template's name.
    const auto occupant = grid->Occupant(FormationSpot::SpotType::Enemy, 2);
    ASSERT_TRUE(occupant);
    EXPECT_EQ(occupant->id, "MonsterSlime");
    EXPECT_EQ(occupant->level, 3);
    slime.RemoveCharacter();
    EXPECT_EQ(grid->numEnemy, 0);
}

TEST_F(GridPlacementTest, ATapOnTheFigureItselfSendsAHeroBackAndLeavesEnemies)
{
    CharacterPreview& kops = Place("preview_Kops", Ally(2));
    CharacterPreview& slime = Place("preview_MonsterSlime", Enemy(2), 1, true);
    // The enemy is clicked first, so its id would stand ahead of Kops in the dropped list if
    // enemies reacted to a tap.
    slime.OnPointerClick();
    kops.OnPointerClick();
    EXPECT_EQ(dropped, (std::vector<std::string>{"Kops"}));
    EXPECT_FALSE(Ally(2).isUsed());
    EXPECT_TRUE(Enemy(2).isUsed());
    EXPECT_FALSE(Ref<CharacterPreview>(&kops));
}

TEST_F(GridPlacementTest, TheFightReadsBonusesOccupantsAndCountFromTheGrid)
{
    Ally(3).SetDEF();
    Place("preview_Kops", Ally(3), 12);
    const auto& spots = grid->allySpots();
    ASSERT_EQ(spots.size(), 12u);
    EXPECT_EQ(spots[3].bonusType, SpotBonus::DEF);
    EXPECT_EQ(grid->numAlly(), 1);
    const auto occupant = grid->Occupant(FormationSpot::SpotType::Ally, 3);
    ASSERT_TRUE(occupant);
    EXPECT_EQ(occupant->id, "Kops");
    EXPECT_EQ(occupant->level, 12);
    // There are two ways to have no occupant: spot 4 exists but is free, while 12 is one past the
    // last index and must give an empty result instead of a read out of range.
    EXPECT_FALSE(grid->Occupant(FormationSpot::SpotType::Ally, 4));
    EXPECT_FALSE(grid->Occupant(FormationSpot::SpotType::Ally, 12));
    grid->Hide();
    EXPECT_FALSE(grid->GetObject().activeSelf());
}

TEST_F(GridPlacementTest, ClearRemovesTheHeroesAndKeepsTheEnemies)
{
    Place("preview_Kops", Ally(0));
    Place("preview_Lyra", Ally(7));
    Place("preview_MonsterSlime", Enemy(0), 1, true);
    grid->Clear();
    EXPECT_EQ(grid->numAlly(), 0);
    // The enemy's count has to survive along with its preview, so Clear must not simply reset both
    // counters.
    EXPECT_EQ(grid->numEnemy, 1);
    EXPECT_TRUE(grid->listAllyPreview.empty());
    EXPECT_EQ(grid->m_camera.Get(), camera);
    ExpectLinksHold();
}

TEST(GridClosestSpot, TheNearestAllySpotWinsAndATieGoesToTheEarlierSpot)
{
    // The test does without the fixture: on a bare grid the distances can be chosen freely and the
    // spot list reordered.
    Engine engine;
    Grid* grid = engine.CreateObject("Grid")->AddComponent<Grid>();
    // A grid without spots has no closest one and answers null.
    EXPECT_EQ(grid->GetClosestSpot({0.0f, 0.0f}), nullptr);
    // The first two places are both 1 away from the origin, which makes the tie. The third is 3
    // away from there, but from (0, 2.5) it is only 0.5 away and the others about 2.69.
    const Vec3 places[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 3.0f}};
    for (const Vec3& place : places)
    {
        Object* object = engine.CreateObject("Spot", &grid->GetObject());
        object->transform().localPosition = place;
        grid->listAllyPos.emplace_back(object->AddComponent<GridSpot>());
    }
    EXPECT_EQ(grid->GetClosestSpot({0.0f, 0.0f}), grid->listAllyPos[0].Get());
    EXPECT_EQ(grid->GetClosestSpot({0.0f, 2.5f}), grid->listAllyPos[2].Get());
    // Only the list entries change places; the objects stay where they are. The origin now goes to
    // the spot at x = -1, so a tie is settled by list order and not by position or creation.
    std::swap(grid->listAllyPos[0], grid->listAllyPos[1]);
    EXPECT_EQ(grid->GetClosestSpot({0.0f, 0.0f}), grid->listAllyPos[0].Get());
    EXPECT_EQ(grid->GetClosestSpot({-0.1f, 0.0f}), grid->listAllyPos[0].Get());
    // From (-0.1, 0) the spot at x = -1 is 0.9 away and wins until it is destroyed. Its emptied
    // Ref stays in the list, so the search has to step over it to reach the spot at x = 1, which
    // is 1.1 away.
    engine.Destroy(&grid->listAllyPos[0]->GetObject());
    EXPECT_EQ(grid->GetClosestSpot({-0.1f, 0.0f}), grid->listAllyPos[1].Get())
        << "a destroyed spot is skipped";
}

TEST_F(GridPlacementTest, EachSpotIsFoundUnderTheFingerThroughItsCollider)
{
    for (const auto* list : {&grid->listAllyPos, &grid->listEnemyPos})
        for (const Ref<GridSpot>& spot : *list)
        {
            const auto* collider = spot->GetObject().GetComponent<GridSpotCollider>();
            ASSERT_NE(collider, nullptr);
            // The lookup below names no layer and still finds these colliders. Asking for layer 8
            // further down finds nothing at a spot's own centre.
            EXPECT_EQ(collider->layer, 9);
            // The point lies 0.3 off the centre on both axes, so the collider has to cover an
            // area. Neighbouring columns are 1.43 apart, which keeps the point well on this spot's
            // side.
            EXPECT_EQ(GridSpotCollider::SpotAt(engine, spot->position() + Vec2{0.3f, -0.3f}), spot.Get());
        }
    EXPECT_EQ(GridSpotCollider::SpotAt(engine, {0.0f, 6.0f}), nullptr);
    EXPECT_EQ(GridSpotCollider::SpotAt(engine, Ally(0).position(), 8), nullptr) << "another layer";
    grid->Hide();
    EXPECT_EQ(GridSpotCollider::SpotAt(engine, Ally(0).position()), nullptr) << "a hidden grid";
}

TEST_F(GridPlacementTest, TheUsedFlagTintsTheTile)
{
    GridSpot& spot = Ally(2);
    spot.SetCRIT();
    // The reference is taken after the bonus is set, because the bonus decides which tile is the
    // current graphic. Taken earlier, it would watch a tile that is no longer shown.
    ZembrinSpriteRenderer& tile = *spot.currentGraphic();
    // No preview stands on the spot, so the tint and the count events follow from the flag alone.
    spot.SetIsUsed(true);
    // The value changes with the call itself, while the hue shift is checked only after frames
    // have run, since it eases to its target.
    EXPECT_FLOAT_EQ(tile.value, GridSpot::kUsedValue);
    engine.RunFrames(40);
    EXPECT_NEAR(tile.hueShift, GridSpot::kUsedHue, kNear);
    spot.SetIsUsed(false);
    EXPECT_FLOAT_EQ(tile.value, 1.0f);
    engine.RunFrames(20);
    EXPECT_NEAR(tile.hueShift, 0.0f, kNear);
    EXPECT_EQ(allyCounts, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(GridPlacementTest, TheHighlightGlowsBrightensAndFadesBack)
{
    GridSpot& spot = Ally(6);
    ZembrinSpriteRenderer& tile = *spot.currentGraphic();
    EXPECT_FLOAT_EQ(spot.glowOpacity(), 0.0f);
    spot.ShowPreview();
    // The glow is at full strength at once. The tile's brightness takes some frames to reach
    // kHoverValue.
    EXPECT_FLOAT_EQ(spot.glowOpacity(), 1.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(tile.value, GridSpot::kHoverValue, kNear);
    struct Case
    {
        bool used;
        float value;
    };
    // The spot stays free throughout, so the value the tile returns to comes from the argument of
    // HidePreview and not from the spot's own flag.
    for (const Case c : {Case{true, GridSpot::kUsedValue}, Case{false, 1.0f}})
    {
        spot.ShowPreview();
        engine.RunFrames(30);
        spot.HidePreview(c.used);
        engine.RunFrames(30);
        EXPECT_NEAR(spot.glowOpacity(), 0.0f, kNear);
        EXPECT_NEAR(tile.value, c.value, kNear) << c.used;
    }
}

TEST_F(GridPlacementTest, APlacedPreviewHopsOntoItsSpotThenSmokesAndGlides)
{
    GridSpot& spot = Ally(4);
    Object* object =
        engine.Instantiate("preview_Izael", spot.GetTransform().GetPosition(), 0.0f, &spot.GetObject());
    auto& preview = *object->GetComponent<CharacterPreview>();
    preview.SetGridSpot(spot);
    preview.Init(false, 4);
    // No frame has run since the placement, so the hop is caught while it is still under way.
    EXPECT_TRUE(preview.isTweened);
    EXPECT_EQ(preview.targetPosition(), spot.position());
    EXPECT_EQ(spot.GetObject().FindChild("SmokeImpact"), nullptr);
    engine.RunFrames(8);
    EXPECT_FALSE(preview.isTweened);
    EXPECT_NE(spot.GetObject().FindChild("SmokeImpact"), nullptr) << "smoke when the hop lands";

    // Gliding: 0.3 of the remaining distance a frame, whatever the frame's length.
    const Vec2 start = preview.GetTransform().GetPosition().xy();
    preview.SetTargetPosition(start + Vec2{1.0f, -2.0f});
    // The first distance is the square root of 5, about 2.236. Each frame leaves 0.7 of it: about
    // 1.565 after one frame, 1.096 after two.
    float remaining = Vec2::Distance(start, preview.targetPosition());
    for (int frame = 0; frame < 5; ++frame)
    {
        engine.Step();
        const float now = Vec2::Distance(preview.GetTransform().GetPosition().xy(), preview.targetPosition());
        EXPECT_NEAR(now, remaining * 0.7f, kNear) << frame;
        // The next frame is judged from the measured distance, so rounding errors do not add up
        // over the five frames.
        remaining = now;
    }
    // The flag is raised by hand with about 0.376 of the way left, so a preview that stands still
    // is being held and has not simply arrived.
    preview.isTweened = true;
    const Vec3 held = preview.GetTransform().GetPosition();
    engine.RunFrames(3);
    EXPECT_EQ(preview.GetTransform().GetPosition(), held) << "a running hop suspends gliding";
}

TEST_F(GridPlacementTest, TheLabelShowsLevelClassAndTheSpotBonus)
{
    Ally(0).SetATK();
    Ally(1).SetDEF();
    Ally(2).SetCRIT();
    Ally(3).SetMANA();
    struct Case
    {
        std::size_t spot;
        GameAssets::StatRow row;
        const char* text;
    };
    const Case cases[] = {{0, GameAssets::StatRow::cumulativeStrength, "ATK+"},
                          {1, GameAssets::StatRow::defense, "DEF+"},
                          {2, GameAssets::StatRow::critChance, "CRIT+"},
                          {3, GameAssets::StatRow::energy, "EN+"}};
    // Spot 5 carries no bonus, so the label starts with its bonus group hidden.
    CharacterPreview& kops = Place("preview_Kops", Ally(5), 7);
    CharacterPreviewCanvas& label = *kops.m_characterPreviewCanvas;
    EXPECT_EQ(label.m_levelText->text(), "Lvl <b>7</b>");
    const GameAssets::Class& warrior = assets.GetClass(assets.GetCharacterAssets("Kops")->classType);
    EXPECT_EQ(label.m_classImage->sprite.texture, warrior.classIconOutline);
    EXPECT_EQ(label.m_classColorImage->color, warrior.classColor);
    EXPECT_FLOAT_EQ(label.m_bonusGroup->alpha(), 0.0f) << "a spot without bonus";
    // One preview visits all four spots in turn, so every move has to refresh the label, not only
    // the first placement.
    for (const Case& c : cases)
    {
        kops.SetGridSpot(Ally(c.spot));
        const GameAssets::StatsInfo& row = assets.GetStatsInfo(c.row);
        EXPECT_FLOAT_EQ(label.m_bonusGroup->alpha(), 1.0f) << c.text;
        EXPECT_EQ(label.m_bonusText->text(), c.text);
        EXPECT_EQ(label.m_bonusIcon->sprite.texture, row.iconOutline);
        // The two ends of the row's gradient are used crosswise: entry 1 colours the icon and the
        // top of the text, entry 0 supplies the icon's gradient colour and the bottom of the text.
        EXPECT_EQ(label.m_bonusIcon->color, row.gradientColor[1].color);
        EXPECT_EQ(label.m_bonusIcon->gradientColor, row.gradientColor[0].color);
        EXPECT_EQ(label.bonusTextTopColor(), row.gradientColor[1].color);
        EXPECT_EQ(label.bonusTextBottomColor(), row.gradientColor[0].color);
    }
    // The group showed until now, so leaving for a spot without a bonus has to hide it again.
    kops.SetGridSpot(Ally(6));
    EXPECT_FLOAT_EQ(label.m_bonusGroup->alpha(), 0.0f);
}

TEST_F(GridPlacementTest, EveryShippedHeroAndMonsterHasAPreviewThatBuildsCleanly)
{
    // The capture starts before any preview is built, so the loop at the end sees each message
    // that building, placing and removing them logs. A line of level Warning or above fails the
    // test.
    LogCapture log;
    std::size_t built = 0;
    auto check =
        [&](const std::string& templateName, const std::string& id, const std::string& figure, bool enemy)
    {
        SCOPED_TRACE(templateName);
        // A failed ASSERT leaves only this lambda, so the remaining characters are still checked.
        // The early return also skips the counter, and the comparison of totals after the loops
        // shows it.
        ASSERT_TRUE(engine.templates().Has(templateName));
        // Each side reuses its spot 0, so a preview has to be removed before the next one is
        // placed there.
        CharacterPreview& preview = Place(templateName, enemy ? Enemy(0) : Ally(0), 2, enemy);
        EXPECT_EQ(preview.GetCharacterID(), id);
        ASSERT_TRUE(preview.m_previewTransform);
        EXPECT_EQ(preview.m_previewTransform->GetComponent<SpriteRenderer>()->sprite, figure);
        ASSERT_TRUE(preview.m_characterPreviewCanvas);
        EXPECT_FALSE(preview.m_characterPreviewCanvas->m_classImage->sprite.texture.empty());
        // Ten frames carry the preview past its landing, which the hop test sees within eight, so
        // the smoke effect is built under the log capture too.
        engine.RunFrames(10);
        preview.RemoveCharacter();
        ++built;
    };
    for (const auto& hero : assets.characters())
        check(hero.characterPreview, hero.name, "hero/" + hero.name, false);
    for (const auto& monster : assets.monsters())
        check(monster.monsterPreview, monster.name, "monster/" + monster.name, true);
    EXPECT_EQ(built, assets.characters().size() + assets.monsters().size());
    EXPECT_TRUE(engine.templates().Has(assets.miscEffects().smokeImpact));
    for (const LogCapture::Line& line : log.lines())
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

} // namespace
} // namespace ostrel
