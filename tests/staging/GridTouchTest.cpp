// Team set-up through the finger: touches injected on the real grid and camera pick, drag, drop,
// swap and send back heroes, only in team set-up and never while the tutorial holds the input.
#include "tests/staging/GridFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "staging/CharacterPreviewCanvas.h"

namespace ostrel
{

namespace
{

using testing::GridFixture;

// Two heroes stand on ally spots 4 and 9 before every test, so each drag starts from a known team
// of two. The touch helpers inject input into the grid, and the tests then read spots, previews,
// dropped names and reported counts.
class GridTouchTest : public GridFixture
{
protected:
    GridTouchTest()
    {
        kops = &Place("preview_Kops", Ally(4), 3);
        lyra = &Place("preview_Lyra", Ally(9), 5);
        // The counts are cleared last, so what placing the two heroes reported is gone and
        // allyCounts holds only what the test itself causes.
        Settle();
        allyCounts.clear();
    }

    // A drag from a preview's spot through `path` (world points), one frame each, then the release.
    void DragThrough(const GridSpot& from, std::initializer_list<Vec2> path)
    {
        // The touch starts exactly on the spot's centre. The release repeats the last path point,
        // so the finger never jumps on the way up; an empty path would therefore be a plain tap on
        // the spot.
        TouchDown(from.position());
        Vec2 last = from.position();
        for (const Vec2 point : path)
        {
            TouchMove(point);
            last = point;
        }
        TouchUp(last);
        Settle();
    }

    // These raw pointers keep their value when a hero is sent back, so a test that removes one
    // must not read through it afterwards.
    CharacterPreview* kops = nullptr;
    CharacterPreview* lyra = nullptr;
};

TEST_F(GridTouchTest, ATapThatStaysNearTheSpotSendsTheHeroBackOnce)
{
    // Squared 0.7225 from the spot: still a tap.
    const Vec2 spot = Ally(4).position();
    // The finger goes down 0.3 from the spot and lifts at 0.85, so it travels 0.55 and still
    // counts as a tap.
    TouchDown(spot + Vec2{0.3f, 0.0f});
    TouchMove(spot + Vec2{0.85f, 0.0f});
    TouchUp(spot + Vec2{0.85f, 0.0f});
    EXPECT_EQ(dropped, (std::vector<std::string>{"Kops"}));
    // A Ref built from the old pointer tests false once the preview is destroyed, which checks for
    // removal without touching the hero.
    EXPECT_FALSE(Ref<CharacterPreview>(kops));
    EXPECT_FALSE(Ally(4).isUsed());
    EXPECT_EQ(grid->numAlly(), 1);
    EXPECT_EQ(allyCounts, (std::vector<std::int32_t>{1}));
    // Further frames with no new input must not send anyone else back or report Kops a second
    // time.
    engine.RunFrames(5);
    EXPECT_EQ(dropped.size(), 1u) << "nothing else reacts to the same tap";
}

TEST_F(GridTouchTest, ADragToAFreeSpotMovesTheHero)
{
    // The target spot gets its modifier before the drag, so the bonus text can only read ATK+ if
    // the drop applied the new spot.
    Ally(0).SetATK();
    // The first waypoint is 2.0 squared from the spot, well past tap range, so the gesture is a
    // drag before it reaches spot 0.
    DragThrough(Ally(4), {Ally(4).position() + Vec2{-1.0f, -1.0f}, Ally(0).position()});
    EXPECT_EQ(kops->GetGridSpot(), &Ally(0));
    EXPECT_TRUE(Ally(0).isUsed());
    EXPECT_FALSE(Ally(4).isUsed());
    // Moving to a free spot takes the hero off the team and puts it back: the count goes from 2 to
    // 1, then to 2 again.
    EXPECT_EQ(allyCounts, (std::vector<std::int32_t>{1, 2}));
    EXPECT_LT(Vec2::Distance(kops->GetTransform().GetPosition().xy(), Ally(0).position()), 0.01f);
    EXPECT_EQ(kops->m_characterPreviewCanvas->m_bonusText->text(), "ATK+");
    EXPECT_EQ(grid->selectedCharacter(), nullptr);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(GridTouchTest, HoveringAnOccupiedSpotSendsItsHeroTowardsTheStartUntilTheDragMovesOn)
{
    // The start is read from the preview's own position before the touch, because the later check
    // compares it with Lyra's target exactly.
    const Vec2 start = kops->GetTransform().GetPosition().xy();
    TouchDown(Ally(4).position());
    TouchMove(Ally(9).position());
    EXPECT_EQ(lyra->targetPosition(), start) << "the hovered spot's hero glides to where the drag began";
    EXPECT_EQ(kops->PreviewGridSpot(), &Ally(9));
    EXPECT_FLOAT_EQ(Ally(9).glowOpacity(), 1.0f);
    // Leaving spot 9 must undo the preview of the swap; otherwise Lyra would keep gliding to
    // Kops's old place although nobody dropped on her.
    TouchMove(Ally(1).position());
    EXPECT_EQ(lyra->targetPosition(), Ally(9).position()) << "its own target back";
    EXPECT_EQ(kops->PreviewGridSpot(), &Ally(1));
    // A dragged hero keeps the offset at which it was grabbed, so its target is the finger's
    // position plus m_mouseOffset rather than the bare point.
    const Vec2 followed = Ally(1).position() + kops->m_mouseOffset;
    EXPECT_NEAR(kops->targetPosition().x, followed.x, 1e-4f);
    EXPECT_NEAR(kops->targetPosition().y, followed.y, 1e-4f);
    TouchUp(Ally(1).position());
    Settle();
    EXPECT_EQ(lyra->GetGridSpot(), &Ally(9));
    EXPECT_EQ(kops->GetGridSpot(), &Ally(1));
    EXPECT_NEAR(Ally(9).glowOpacity(), 0.0f, 1e-4f);
}

TEST_F(GridTouchTest, DroppingOnAnOccupiedSpotSwapsTheHeroes)
{
    // The modifiers are set after the heroes were placed, so they are applied by hand to give both
    // labels a known start. After the swap each label must match the new spot: CRIT+ for Kops,
    // DEF+ for Lyra.
    Ally(4).SetDEF();
    Ally(9).SetCRIT();
    kops->ApplyGridSpotModifier(Ally(4));
    lyra->ApplyGridSpotModifier(Ally(9));
    DragThrough(Ally(4), {Ally(9).position()});
    EXPECT_EQ(kops->GetGridSpot(), &Ally(9));
    EXPECT_EQ(lyra->GetGridSpot(), &Ally(4));
    // The link is kept on both sides, hero to spot and spot to hero, and a swap has to update all
    // four ends.
    EXPECT_EQ(Ally(9).characterPreview(), kops);
    EXPECT_EQ(Ally(4).characterPreview(), lyra);
    EXPECT_TRUE(Ally(4).isUsed() && Ally(9).isUsed());
    EXPECT_EQ(grid->numAlly(), 2);
    // A swap reports no count at all, unlike a move to a free spot, which reports 1 and then 2.
    EXPECT_TRUE(allyCounts.empty());
    EXPECT_EQ(kops->m_characterPreviewCanvas->m_bonusText->text(), "CRIT+");
    EXPECT_EQ(lyra->m_characterPreviewCanvas->m_bonusText->text(), "DEF+");
    EXPECT_LT(Vec2::Distance(kops->GetTransform().GetPosition().xy(), Ally(9).position()), 0.01f);
    EXPECT_LT(Vec2::Distance(lyra->GetTransform().GetPosition().xy(), Ally(4).position()), 0.01f);
}

TEST_F(GridTouchTest, DroppingBackOnItsOwnSpotKeepsTheHeroThere)
{
    // The finger goes 1.2 out, 1.44 squared, and returns to the centre. Although it lifts where it
    // began, having left tap range makes this a drag, so the hero must not be sent back.
    DragThrough(Ally(4), {Ally(4).position() + Vec2{1.2f, 0.0f}, Ally(4).position()});
    EXPECT_EQ(kops->GetGridSpot(), &Ally(4));
    EXPECT_EQ(Ally(4).characterPreview(), kops);
    EXPECT_EQ(grid->numAlly(), 2);
    EXPECT_TRUE(allyCounts.empty());
    EXPECT_TRUE(dropped.empty());
    EXPECT_LT(Vec2::Distance(kops->GetTransform().GetPosition().xy(), Ally(4).position()), 0.01f);
}

TEST_F(GridTouchTest, TouchesOutsideTeamSetUpOrWhileTheTutorialHoldsAreIgnored)
{
    struct Case
    {
        GameManager::GameStatus state;
        bool blocking;
    };
    // The first three cases fail on the game state alone. The last is team set-up, so there only
    // the tutorial's hold can stop the touch.
    const Case cases[] = {{GameManager::GameStatus::MainMenu, false},
                          {GameManager::GameStatus::InGame, false},
                          {GameManager::GameStatus::EndGame, false},
                          {GameManager::GameStatus::PreGame, true}};
    for (const Case& c : cases)
    {
        game->SetGameState(c.state);
        tutorial.blocking = c.blocking;
        // Both gestures are tried in each case: a tap that would send Kops back and a drag that
        // would move Lyra to spot 0.
        driver.Tap(Screen(Ally(4).position()));
        DragThrough(Ally(9), {Ally(0).position()});
        EXPECT_TRUE(dropped.empty());
        EXPECT_EQ(kops->GetGridSpot(), &Ally(4));
        EXPECT_EQ(lyra->GetGridSpot(), &Ally(9));
    }
}

TEST_F(GridTouchTest, ATouchTheGridSkippedLeavesNoSelectionForTheNextFrames)
{
    TouchDown(Ally(4).position());
    EXPECT_EQ(grid->selectedCharacter(), kops);
    tutorial.blocking = true;
    // One frame runs while the tutorial holds the input. The grid skips the touch in that frame
    // and has to drop its selection there, since no release reaches it.
    engine.Step();
    tutorial.blocking = false;
    // Still the same finger: with a stale selection this would drag Kops, then drop it on 0.
    TouchMove(Ally(0).position());
    TouchUp(Ally(0).position());
    Settle();
    EXPECT_EQ(kops->GetGridSpot(), &Ally(4));
    EXPECT_FALSE(Ally(0).isUsed());
    EXPECT_TRUE(dropped.empty());
}

TEST_F(GridTouchTest, ATouchFartherThanThePickDistanceSelectsNothing)
{
    // The touch lands 2.05 below the spot, beyond the pick distance. Moving on afterwards must not
    // pick a hero either, because selection belongs to the start of the touch.
    const Vec2 far = Ally(4).position() + Vec2{0.0f, -2.05f};
    TouchDown(far);
    EXPECT_EQ(grid->selectedCharacter(), nullptr);
    TouchMove(Ally(0).position());
    TouchUp(Ally(0).position());
    Settle();
    EXPECT_EQ(kops->GetGridSpot(), &Ally(4));
    EXPECT_TRUE(dropped.empty());
    EXPECT_FALSE(Ally(0).isUsed());
}

TEST_F(GridTouchTest, OnEqualDistanceTheLaterPreviewIsPicked)
{
    // Lyra stands exactly where Kops stands (under the same parent, so both world positions come
    // out bit for bit equal); she came later to the list.
    lyra->GetObject().SetParent(kops->GetObject().parent());
    // The local position is copied after the reparenting, so that it is read under the same parent
    // as Kops's.
    lyra->GetTransform().localPosition = kops->GetTransform().localPosition;
    const Vec2 here = kops->GetTransform().GetPosition().xy();
    ASSERT_EQ(lyra->GetTransform().GetPosition().xy(), here);
    // Both targets are set to the shared point; otherwise Lyra would glide back towards spot 9
    // during the next frame and break the tie.
    lyra->SetTargetPosition(here);
    kops->SetTargetPosition(here);
    // Both heroes are 0.29 squared from the finger, so only list order can decide, and the touch
    // is still near enough to be a tap.
    TouchDown(here + Vec2{0.5f, 0.2f});
    EXPECT_EQ(grid->selectedCharacter(), lyra);
    TouchUp(here + Vec2{0.5f, 0.2f});
    EXPECT_EQ(dropped, (std::vector<std::string>{"Lyra"}));
}

TEST_F(GridTouchTest, ADestroyedPreviewLeftInTheListIsSkipped)
{
    // Placed twice, so listed twice; removing it takes one entry and leaves one behind.
    kops->SetGridSpot(Ally(0));
    Settle();
    kops->RemoveCharacter();
    engine.Step();
    // Kops, Lyra and Kops again made three entries; one removal leaves two, of which one points to
    // a destroyed preview.
    ASSERT_EQ(grid->listAllyPreview.size(), 2u);
    // The tap lands where the removed hero stood, where the stale entry would be the nearest one
    // if it were not skipped.
    driver.Tap(Screen(Ally(0).position()));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(grid->selectedCharacter(), nullptr);
    EXPECT_EQ(lyra->GetGridSpot(), &Ally(9));
}

TEST_F(GridTouchTest, EnemyPreviewsNeverReact)
{
    CharacterPreview& slime = Place("preview_MonsterSlime", Enemy(3), 1, true);
    Settle();
    // This is the same centred tap that sends an ally back, so only the preview's side can make
    // the difference.
    driver.Tap(Screen(Enemy(3).position()));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(slime.GetGridSpot(), &Enemy(3));
}

TEST_F(GridTouchTest, ATouchThatBeganOnTheUiIsNotTheGrids)
{
    Canvas& bench = UiFactory::CreateCanvas(engine, "Bench");
    RectTransform& card = UiFactory::CreateNode(bench.GetObject(), "Card", {120.0f, 120.0f});
    card.anchorMin = card.anchorMax = {0.0f, 0.0f};
    const Vec2 screen = Screen(Ally(4).position());
    // The card is anchored to the bottom left with y going up, while screen y goes down, hence the
    // subtraction: with a reference height of 960, screen y 700 becomes 260.
    card.anchoredPosition = {screen.x, bench.referenceSize.y - screen.y};
    UiImage* image = card.GetObject().AddComponent<UiImage>();
    engine.Step();
    driver.Tap(screen);
    EXPECT_TRUE(dropped.empty()) << "the card took the touch";
    EXPECT_EQ(kops->GetGridSpot(), &Ally(4));

    // Card, place and tap stay the same and only the raycast flag changes. The second tap reaching
    // Kops proves that the first was stopped by the image and did not simply miss him.
    image->raycastTarget = false;
    driver.Tap(screen);
    EXPECT_EQ(dropped, (std::vector<std::string>{"Kops"})) << "a picture that lets touches through";
}

} // namespace
} // namespace ostrel
