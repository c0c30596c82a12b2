// The bench cards of team set-up through the finger: the angle between picking a hero up and
// scrolling the bench, the drop and the tap that put the hero on the first free ally spot, the
// refusal on a full grid, and the card that follows its hero off the grid.
#include "tests/screens/heroes/BenchFixture.h"

#include "engine/ui/PointerEvents.h"
#include "staging/CharacterPreviewCanvas.h"

namespace ostrel
{
namespace
{

using State = BenchCharacterCard::DraggingState;

// The tests act through a simulated finger or tap at screen points, then read back three things:
// the card's dragging state, the grid's ally spots and the bench's scroll. A gesture's angle turns
// an Enabled card into Dragged or Scrolling. Placing its hero leaves the card Disabled, and taking
// the hero back makes it Enabled again. Results that need frames to appear are read after Settle
// or an engine step.
class BenchCharacterCardTest : public testing::BenchFixture
{
protected:
    // The hero standing on an ally spot, or "" for a free one.
    std::string On(std::size_t spot)
    {
        return Ally(spot).characterPreview() ? Ally(spot).characterPreview()->GetCharacterID() : "";
    }
};

TEST_F(BenchCharacterCardTest, TheDragAngleFromStraightUpDecidesBetweenPickingUpAndScrolling)
{
    struct Case
    {
        const char* name;
        Vec2 drag; // canvas units, y up
        bool scrolls;
    };
    // Sine and cosine of 30 degrees: (s30, c30) leans 30 degrees from straight up, and swapping
    // the two gives 60.
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
    // The limit is inclusive: at exactly 45 degrees x equals y and the hero is still picked up, on
    // either side. The radians 0.7679449 and 0.8028515 are 44 and 46 degrees. Downward drags are
    // beyond 90 degrees, (3, -10) being about 163, so they scroll however small their sideways
    // part is.
    const Case cases[] = {
        {"straight up", {0.0f, 10.0f}, false},
        {"30 degrees", {s30, c30}, false},
        {"44 degrees", {std::sin(0.7679449f), std::cos(0.7679449f)}, false},
        {"exactly 45 degrees", {10.0f, 10.0f}, false},
        {"exactly 45 degrees to the left", {-10.0f, 10.0f}, false},
        {"46 degrees", {std::sin(0.8028515f), std::cos(0.8028515f)}, true},
        {"60 degrees", {c30, s30}, true},
        {"sideways", {10.0f, 0.0f}, true},
        {"straight down", {0.0f, -10.0f}, true},
        {"down and aside", {3.0f, -10.0f}, true},
        {"no movement", {0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BenchCharacterCard::ScrollsBench(c.drag), c.scrolls) << c.name;
}

TEST_F(BenchCharacterCardTest, DragsThroughTheFingerPickUpOrScrollByTheirAngle)
{
    struct Case
    {
        // Measured from straight up, negative to the left: -120 points left and down, 180 straight
        // down.
        float degrees;
        bool scrolls;
    };
    // The passes share one bench and one grid, so each has to leave both as it found them, or the
    // next would start from a shifted bench or an occupied first spot.
    for (const Case c : {Case{30.0f, false}, Case{44.0f, false}, Case{45.0f, false}, Case{46.0f, true},
                         Case{60.0f, true}, Case{180.0f, true}, Case{-120.0f, true}})
    {
        BenchCharacterCard& card = Card("Kops");
        const Vec2 from = CardPoint("Kops");
        const Vec2 contentBefore = scroll->content->anchoredPosition;
        // One move of 40 units passes the drag threshold at once, so the begin-drag sees it.
        Hold(from, {from + Along(c.degrees, 40.0f), from + Along(c.degrees, 60.0f)});
        // Read while the finger is still down, because the release ends both Scrolling and
        // Dragged.
        EXPECT_EQ(card.draggingState(), c.scrolls ? State::Scrolling : State::Dragged) << c.degrees;
        EXPECT_EQ(scroll->isDragging(), c.scrolls) << c.degrees;
        Release(from + Along(c.degrees, 60.0f));
        if (c.scrolls)
        {
            EXPECT_EQ(card.draggingState(), State::Enabled) << c.degrees << ": its state back";
            EXPECT_EQ(grid->numAlly(), 0) << c.degrees;
            EXPECT_FALSE(scroll->isDragging());
            // The bench starts at its left edge, so only a drag to the left can move it.
            if (c.degrees < 0.0f)
            {
                EXPECT_LT(scroll->content->anchoredPosition.x, contentBefore.x)
                    << c.degrees << ": the bench moved";
            }
        }
        else
        {
            EXPECT_EQ(card.draggingState(), State::Disabled) << c.degrees;
            EXPECT_EQ(On(0), "Kops") << c.degrees;
            // The tap takes the hero back, which frees spot 0 for the next pass.
            driver.Tap(CardPoint("Kops"));
            EXPECT_EQ(grid->numAlly(), 0) << c.degrees;
        }
        // Stopped before the position is restored, so that leftover movement can't carry the bench
        // off again in the following frame.
        scroll->StopMovement();
        scroll->content->anchoredPosition = contentBefore;
        engine.Step();
    }
}

TEST_F(BenchCharacterCardTest, AZeroDragNeitherPicksUpNorScrolls)
{
    // The handler is called directly because a finger starts a drag only past the threshold.
    // ScrollsBench is false for a zero drag, so that answer alone must not be enough to pick the
    // hero up.
    PointerEventData data;
    data.position = data.pressPosition = CardPoint("Kops");
    Card("Kops").OnBeginDrag(data);
    EXPECT_EQ(Card("Kops").draggingState(), State::Enabled);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(BenchCharacterCardTest, ACardOnTheGridScrollsSidewaysAndStaysPutUpwards)
{
    driver.Tap(CardPoint("Kops"));
    ASSERT_EQ(Card("Kops").draggingState(), State::Disabled);
    const Vec2 from = CardPoint("Kops");
    // At 80 degrees the drag is well past the limit. The card goes from Disabled to Scrolling and
    // must return to Disabled, not Enabled, or its hero could be placed a second time.
    Hold(from, {from + Along(80.0f, 40.0f), from + Along(80.0f, 80.0f)});
    EXPECT_EQ(Card("Kops").draggingState(), State::Scrolling);
    EXPECT_TRUE(scroll->isDragging());
    Release(from + Along(80.0f, 80.0f));
    EXPECT_EQ(Card("Kops").draggingState(), State::Disabled) << "scrolling keeps the state it interrupted";
    EXPECT_FALSE(Card("Kops").m_maskImage->raycastTarget);

    const Vec2 again = CardPoint("Kops");
    // 10 degrees would lift an Enabled card. Here the release must neither add a second hero nor
    // remove the one standing on the grid.
    Hold(again, {again + Along(10.0f, 40.0f), again + Along(10.0f, 200.0f)});
    EXPECT_EQ(Card("Kops").draggingState(), State::Disabled) << "only an Enabled card is picked up";
    Release(again + Along(10.0f, 200.0f));
    EXPECT_EQ(grid->numAlly(), 1);
    EXPECT_EQ(On(0), "Kops");
}

TEST_F(BenchCharacterCardTest, ADropOverASpotHighlightsItButPlacesTheHeroOnTheFirstFreeSpot)
{
    // With spot 0 taken, the first free spot is 1, which tells it apart from the hovered spot 9.
    Place("preview_Lyra", Ally(0), 3);
    Settle();
    const Vec2 from = CardPoint("Kops");
    const Vec2 over = Screen(Ally(9).position());
    // Screen y grows downwards, so the first move goes straight up and settles the gesture as a
    // pick-up before the finger heads for the spot at whatever angle that takes.
    Hold(from, {from + Vec2{0.0f, -30.0f}, over});
    EXPECT_EQ(Card("Kops").draggingState(), State::Dragged);
    EXPECT_EQ(Card("Kops").previewGridSpot(), &Ally(9));
    EXPECT_FLOAT_EQ(Ally(9).glowOpacity(), 1.0f);
    const auto cardAt = Canvas::FindNodeInputPoint(engine, "BenchCard_Kops");
    ASSERT_TRUE(cardAt);
    EXPECT_NEAR(cardAt->y, over.y, 31.0f) << "the card follows the finger";
    Release(over);
    Settle();

    EXPECT_EQ(On(1), "Kops") << "the first free spot, not the one under the finger";
    EXPECT_EQ(On(9), "");
    EXPECT_EQ(grid->numAlly(), 2);
    EXPECT_EQ(Card("Kops").draggingState(), State::Disabled);
    // The card keeps hold of the placed figure, which is what a later tap on the card takes back.
    EXPECT_EQ(Card("Kops").characterPreviewInstance(), Ally(1).characterPreview());
    EXPECT_EQ(Ally(1).characterPreview()->GetLevel(), kLevel);
    EXPECT_NEAR(Ally(9).glowOpacity(), 0.0f, 1e-4f) << "the highlight went out";
    EXPECT_EQ(CardPoint("Kops"), from) << "the card is back on the bench";
    EXPECT_EQ(Card("Kops").GetObject().parent(), &scroll->content->GetObject());
}

TEST_F(BenchCharacterCardTest, ADropOffTheGridStillPlacesTheHero)
{
    // The point lies over no ally spot, so previewGridSpot stays null; placement doesn't depend on
    // it.
    DragCardTo("Lyra", {270.0f, 640.0f});
    EXPECT_EQ(Grid::Instance()->numAlly(), 1);
    EXPECT_EQ(On(0), "Lyra");
    EXPECT_EQ(Card("Lyra").previewGridSpot(), nullptr);
    EXPECT_EQ(Card("Lyra").draggingState(), State::Disabled);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(BenchCharacterCardTest, AFullGridRefusesTheDropAndTheTap)
{
    // Two heroes now fill the grid, one placed by tap and one by drag, so both ways count towards
    // the same limit.
    grid->maxAllyCount = 2;
    driver.Tap(CardPoint("Kops"));
    DragCardTo("Lyra", Screen(Ally(5).position()));
    ASSERT_EQ(grid->numAlly(), 2);
    // Forgets the sounds of the placements above, so that the final check covers the refused
    // attempts alone.
    sounds.clear();

    const Vec2 home = CardPoint("Brutos");
    DragCardTo("Brutos", Screen(Ally(6).position()));
    EXPECT_EQ(Card("Brutos").draggingState(), State::Enabled);
    EXPECT_EQ(CardPoint("Brutos"), home) << "back at its place";
    EXPECT_EQ(grid->numAlly(), 2);
    EXPECT_EQ(On(6), "");

    driver.Tap(home);
    EXPECT_EQ(Card("Brutos").draggingState(), State::Enabled);
    EXPECT_EQ(grid->numAlly(), 2);
    EXPECT_TRUE(sounds.empty()) << "a refused tap plays nothing";
}

TEST_F(BenchCharacterCardTest, TappingPlacesTheHeroAndTappingAgainTakesItBackWithoutTheDroppedEvent)
{
    driver.Tap(CardPoint("Izael"));
    EXPECT_EQ(On(0), "Izael");
    EXPECT_EQ(Card("Izael").draggingState(), State::Disabled);
    EXPECT_TRUE(Card("Izael").m_disabledImage->GetObject().activeSelf());
    EXPECT_EQ(Card("Izael").m_maskImage->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    Settle();

    driver.Tap(CardPoint("Izael"));
    engine.Step();
    EXPECT_EQ(On(0), "");
    EXPECT_EQ(grid->numAlly(), 0);
    EXPECT_EQ(Card("Izael").draggingState(), State::Enabled);
    EXPECT_FALSE(Card("Izael").m_disabledImage->GetObject().activeSelf());
    EXPECT_EQ(Card("Izael").m_maskImage->color, Color::White());
    // Taking a hero back through its card isn't reported as dropped; tapping the figure on the
    // grid is.
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(sounds, (std::vector<UIServices::Sound>{UIServices::Sound::SelectionFeedback,
                                                      UIServices::Sound::ClosingFeedback}));
}

TEST_F(BenchCharacterCardTest, TheCardComesBackWhenItsHeroIsTappedOffTheGrid)
{
    driver.Tap(CardPoint("Kops"));
    driver.Tap(CardPoint("Brutos"));
    Settle();
    // Kops stands on spot 0 and Brutos on spot 1. Brutos stays there when spot 0 empties, which
    // the last tap relies on.
    driver.Tap(Screen(Ally(0).position()));
    EXPECT_EQ(dropped, std::vector<std::string>{"Kops"});
    EXPECT_EQ(Card("Kops").draggingState(), State::Enabled);
    EXPECT_EQ(Card("Brutos").draggingState(), State::Disabled) << "only the card of that hero";

    // A card ignores the reset when the name isn't its own hero's.
    Card("Brutos").TryResetInfo("Kops");
    EXPECT_EQ(Card("Brutos").draggingState(), State::Disabled);
    Card("Izael").TryResetInfo("Izael");
    EXPECT_EQ(Card("Izael").draggingState(), State::Enabled) << "an Enabled card stays as it is";

    // The card goes while its hero is still on the grid, so the next tap raises the dropped event
    // with that listener gone.
    engine.Destroy(&Card("Brutos").GetObject());
    engine.Step();
    driver.Tap(Screen(Ally(1).position()));
    EXPECT_EQ(dropped, (std::vector<std::string>{"Kops", "Brutos"})) << "a destroyed card no longer listens";
}

TEST_F(BenchCharacterCardTest, ACardMadeDisabledForASavedFormationTakesItsFigureBack)
{
    CharacterPreview& saved = Place("preview_Brutos", Ally(3), 4);
    // The Ref turns null once the figure is destroyed, so it can be tested after the tap, when the
    // plain reference may no longer be used.
    const Ref<CharacterPreview> figure = &saved;
    Settle();
    BenchCharacterCard& card = Card("Brutos");
    // Init sets only the state, so the figure has to be handed over separately before the tap;
    // here it stands on spot 3, not the first free one.
    card.Init("Brutos", scroll, State::Disabled);
    card.SetCharacterPreviewInstance(&saved);
    driver.Tap(CardPoint("Brutos"));
    engine.Step();
    EXPECT_FALSE(figure);
    EXPECT_FALSE(Ally(3).isUsed());
    EXPECT_EQ(card.draggingState(), State::Enabled);
}

TEST_F(BenchCharacterCardTest, ABenchHiddenDuringADragPutsTheCardBackWithNothingPlaced)
{
    const Vec2 home = CardPoint("Lyra");
    Hold(home, {home + Vec2{0.0f, -30.0f}, Screen(Ally(2).position())});
    ASSERT_EQ(Card("Lyra").draggingState(), State::Dragged);
    ASSERT_NE(Card("Lyra").GetObject().parent(), &scroll->content->GetObject()) << "lifted out of the bench";
    // Hiding the bench ends the drag at once, without waiting for the finger.
    canvas->GetObject().SetActive(false);
    EXPECT_EQ(Card("Lyra").draggingState(), State::Enabled);
    EXPECT_EQ(Card("Lyra").GetObject().parent(), &scroll->content->GetObject());
    canvas->GetObject().SetActive(true);
    // The finger lifts over a spot only after the bench is shown again; this late release belongs
    // to a drag already cancelled and must place nothing.
    Release(Screen(Ally(2).position()));
    Settle();
    EXPECT_EQ(grid->numAlly(), 0);
    EXPECT_EQ(CardPoint("Lyra"), home);
    EXPECT_NEAR(Ally(2).glowOpacity(), 0.0f, 1e-4f);
}

} // namespace
} // namespace ostrel
