#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostrel;
using ostrel::testing::UiFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// Writes every pointer event it gets into a shared journal as "<name>.<event>".
class Recorder : public Component,
                 public APointerDownHandler,
                 public APointerUpHandler,
                 public APointerClickHandler,
                 public ABeginDragHandler,
                 public ADragHandler,
                 public AEndDragHandler
{
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name))
    {
    }

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    void Write(const char* event) { m_journal.push_back(m_name + "." + event); }

    std::vector<std::string>& m_journal;
    std::string m_name;
};

// A card in a scroll view: it takes clicks, and hands every drag to the scroll view above it.
class ForwardingCard : public Component,
                       public APointerClickHandler,
                       public ABeginDragHandler,
                       public ADragHandler,
                       public AEndDragHandler
{
public:
    int clicks = 0;

    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData& data) override
    {
        ExecuteEvents::ExecuteOnParent<ABeginDragHandler>(GetObject(), [&data](ABeginDragHandler& h)
                                                          { h.OnBeginDrag(data); });
    }
    void OnDrag(PointerEventData& data) override
    {
        ExecuteEvents::ExecuteOnParent<ADragHandler>(GetObject(),
                                                     [&data](ADragHandler& h) { h.OnDrag(data); });
    }
    void OnEndDrag(PointerEventData& data) override
    {
        ExecuteEvents::ExecuteOnParent<AEndDragHandler>(GetObject(),
                                                        [&data](AEndDragHandler& h) { h.OnEndDrag(data); });
    }
};

class Events : public UiFixture
{
protected:
    Events() : system(*engine.CreateObject("EventSystem")->AddComponent<EventSystem>()) {}

    Recorder& Target(Object& parent, const std::string& name, Vec2 position, Vec2 size)
    {
        UiImage& image = ImageBox(parent, name, position, size);
        return *image.GetObject().AddComponent<Recorder>(journal, name);
    }

    void Tap(Vec2 at)
    {
        system.PointerDown(0, at);
        system.PointerUp(0, at);
    }

    std::vector<std::string> journal;
    EventSystem& system;
};

} // namespace

TEST_F(Events, TheTopmostTargetInDrawOrderTakesTheTouchAndTheCanvasOrderCounts)
{
    Target(root(), "Back", {0.0f, 0.0f}, {200.0f, 200.0f});
    Target(root(), "Front", {50.0f, 50.0f}, {100.0f, 100.0f});
    Tap({60.0f, 60.0f});
    Tap({10.0f, 10.0f});
    EXPECT_THAT(journal,
                ElementsAre("Front.down", "Front.up", "Front.click", "Back.down", "Back.up", "Back.click"));

    // A second canvas sorted above the first covers both; one sorted below covers nothing.
    Canvas& popup = UiFactory::CreateCanvas(engine, "Popup");
    Target(popup.GetObject(), "Popup", {0.0f, 0.0f}, {100.0f, 100.0f});
    popup.sortingOrder = 1;
    journal.clear();
    Tap({60.0f, 60.0f});
    popup.sortingOrder = -1;
    Tap({60.0f, 60.0f});
    EXPECT_THAT(journal, ElementsAre("Popup.down", "Popup.up", "Popup.click", "Front.down", "Front.up",
                                     "Front.click"));
}

TEST_F(Events, BlockersGroupsAndRaycastTargetsDecideWhatATouchReaches)
{
    Recorder& button = Target(root(), "Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    // A full-screen click blocker over the button: it has a graphic and no handler.
    UiImage& blocker = ImageBox(root(), "Blocker", {0.0f, 0.0f}, {540.0f, 960.0f});
    Tap({50.0f, 50.0f});
    EXPECT_THAT(journal, IsEmpty());

    blocker.raycastTarget = false;
    Tap({50.0f, 50.0f});
    EXPECT_THAT(journal, ElementsAre("Button.down", "Button.up", "Button.click"));

    // A group that does not block lets touches through its whole subtree.
    blocker.raycastTarget = true;
    auto* group = blocker.GetObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    journal.clear();
    Tap({50.0f, 50.0f});
    EXPECT_THAT(journal, ElementsAre("Button.down", "Button.up", "Button.click"));

    // An inactive blocker is no blocker; a disabled target takes nothing.
    group->blocksRaycasts = true;
    blocker.GetObject().SetActive(false);
    button.GetObject().GetComponent<UiImage>()->SetEnabled(false);
    journal.clear();
    Tap({50.0f, 50.0f});
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(system.RaycastTop({50.0f, 50.0f}), nullptr);
}

TEST_F(Events, ANonInteractableGroupCatchesTouchesButItsButtonsIgnoreThem)
{
    UiImage& image = ImageBox(root(), "Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* button = image.GetObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    Target(root(), "Behind", {0.0f, 0.0f}, {540.0f, 960.0f}).GetObject().SetAsFirstSibling();

    Tap({50.0f, 50.0f});
    EXPECT_EQ(clicks, 1);
    auto* group = image.GetObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50.0f, 50.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(journal, IsEmpty()); // the touch did not fall through
    group->interactable = true;
    button->interactable = false;
    Tap({50.0f, 50.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, EventsBubbleUpToTheNearestHandlerAndAReleaseElsewhereIsNoClick)
{
    Recorder& card = Target(root(), "Card", {0.0f, 0.0f}, {200.0f, 200.0f});
    ImageBox(card.GetObject(), "Icon", {10.0f, 10.0f}, {20.0f, 20.0f}); // no handler of its own
    Target(root(), "Other", {300.0f, 0.0f}, {100.0f, 100.0f});

    Tap({15.0f, 15.0f});
    system.PointerDown(0, {15.0f, 15.0f});
    system.PointerUp(0, {350.0f, 50.0f});
    EXPECT_THAT(journal, ElementsAre("Card.down", "Card.up", "Card.click", "Card.down", "Card.up"));
}

TEST_F(Events, DragBeginsOnlyPastTheThresholdThenUpClickAndEndComeInThatOrder)
{
    system.dragThreshold = 10.0f;
    Target(root(), "Card", {0.0f, 0.0f}, {300.0f, 300.0f});
    system.PointerDown(0, {100.0f, 100.0f});
    system.PointerMove(0, {106.0f, 107.0f}); // 9.2 units: not yet
    EXPECT_THAT(journal, ElementsAre("Card.down"));
    system.PointerMove(0, {106.0f, 108.0f}); // 10 units: the drag begins
    system.PointerMove(0, {150.0f, 100.0f});
    system.PointerUp(0, {150.0f, 100.0f});
    // Press and drag are one object, so it still gets its click, before its end-drag.
    EXPECT_THAT(journal, ElementsAre("Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.up",
                                     "Card.click", "Card.end"));
    EXPECT_EQ(system.pointer(0), nullptr);
}

TEST_F(Events, ADragTakenByAParentCancelsTheClickOfTheButtonPressed)
{
    Recorder& list = Target(root(), "List", {0.0f, 0.0f}, {300.0f, 300.0f});
    UiImage& item = ImageBox(list.GetObject(), "Item", {0.0f, 0.0f}, {100.0f, 50.0f});
    auto* button = item.GetObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });

    system.PointerDown(0, {50.0f, 25.0f});
    EXPECT_TRUE(button->isPointerDown());
    system.PointerMove(0, {50.0f, 80.0f});
    EXPECT_FALSE(button->isPointerDown()); // the button let go when the list took the drag
    system.PointerUp(0, {50.0f, 25.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, ElementsAre("List.begin", "List.drag", "List.end"));
}

TEST_F(Events, ACardForwardsItsDragToTheParentScrollViewThatMovesAndClampsItsContent)
{
    RectTransform& view = Box(root(), "View", {0.0f, 0.0f}, {300.0f, 100.0f});
    view.GetObject().AddComponent<UiImage>();
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    RectTransform& content = Box(view.GetObject(), "Content", {0.0f, 0.0f}, {900.0f, 100.0f});
    scroll->content = &content;
    UiImage& cardImage = ImageBox(content.GetObject(), "Card", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* card = cardImage.GetObject().AddComponent<ForwardingCard>();

    system.PointerDown(0, {50.0f, 50.0f});
    system.PointerMove(0, {20.0f, 60.0f}); // the drag starts here, past the threshold
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0.0f);
    system.PointerMove(0, {-10.0f, 70.0f});
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -30.0f);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.0f); // vertical scrolling is off
    system.PointerMove(0, {-5000.0f, 60.0f});          // far past the end: clamped at the last page
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -600.0f);
    system.PointerUp(0, {-5000.0f, 60.0f});
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(card->clicks, 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);

    std::vector<float> changes;
    scroll->onValueChanged.Add([&changes](Vec2 value) { changes.push_back(value.x); });
    scroll->SetNormalizedPosition(0.5f, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -300.0f);
    engine.Step();
    EXPECT_THAT(changes, ElementsAre(0.5f));

    // Touches on the part of the content outside the view miss it.
    ImageBox(content.GetObject(), "Hidden", {700.0f, 0.0f}, {100.0f, 100.0f});
    EXPECT_EQ(system.RaycastTop({420.0f, 50.0f}), nullptr);
}

TEST_F(Events, ContentShorterThanItsViewSnapsBackToWhereItsPivotHoldsIt)
{
    RectTransform& view = Box(root(), "View", {0.0f, 0.0f}, {200.0f, 300.0f});
    view.GetObject().AddComponent<UiImage>();
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform& content = UiFactory::CreateNode(view.GetObject(), "Content", {200.0f, 100.0f});
    content.SetPinned({0.0f, 1.0f}, {}, {200.0f, 100.0f}); // hangs from the top of the view
    scroll->content = &content;

    system.PointerDown(0, {100.0f, 150.0f});
    system.PointerMove(0, {100.0f, 120.0f});
    system.PointerMove(0, {100.0f, 50.0f}); // pulled 70 units down
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.0f);
    system.PointerUp(0, {100.0f, 50.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(Events, AReleasedScrollViewCoastsAndSlowsDown)
{
    RectTransform& view = Box(root(), "View", {0.0f, 0.0f}, {300.0f, 100.0f});
    view.GetObject().AddComponent<UiImage>();
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    RectTransform& content = Box(view.GetObject(), "Content", {0.0f, 0.0f}, {3000.0f, 100.0f});
    scroll->content = &content;

    system.PointerDown(0, {250.0f, 50.0f});
    for (int frame = 1; frame <= 5; ++frame)
    {
        system.PointerMove(0, {250.0f - 20.0f * static_cast<float>(frame), 50.0f});
        engine.Step();
    }
    system.PointerUp(0, {150.0f, 50.0f});
    const float released = content.anchoredPosition.x;
    ASSERT_LT(scroll->velocity().x, 0.0f);
    engine.Step();
    const float firstStep = released - content.anchoredPosition.x;
    engine.Step();
    const float secondStep = released - firstStep - content.anchoredPosition.x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_GT(secondStep, 0.0f);
    EXPECT_LT(secondStep, firstStep);
}

TEST_F(Events, TouchesFromTheInputLayerArriveYDownAndNodesCanBeClickedByName)
{
    Input input(engine);
    Target(root(), "Top", {0.0f, 860.0f}, {100.0f, 100.0f}); // the top-left corner of the canvas
    input.InjectTouchDown(0, {50.0f, 50.0f});
    engine.Step();
    input.InjectTouchUp(0, {50.0f, 50.0f});
    engine.Step();
    EXPECT_THAT(journal, ElementsAre("Top.down", "Top.up", "Top.click"));

    Recorder& hidden = Target(root(), "Hidden", {200.0f, 200.0f}, {10.0f, 10.0f});
    hidden.GetObject().SetActive(false);
    InputTestDriver driver(engine, input);
    driver.SetNodeLocator([this](const std::string& name)
                          { return Canvas::FindNodeInputPoint(engine, name); });
    journal.clear();
    EXPECT_TRUE(driver.ClickNode("Top"));
    EXPECT_FALSE(driver.ClickNode("Hidden"));
    EXPECT_THAT(journal, ElementsAre("Top.down", "Top.up", "Top.click"));
}

TEST_F(Events, DestroyingThePressedObjectInItsHandlerEndsTheTouchQuietly)
{
    Recorder& card = Target(root(), "Card", {0.0f, 0.0f}, {100.0f, 100.0f});
    system.PointerDown(0, {50.0f, 50.0f});
    engine.Destroy(&card.GetObject());
    system.PointerMove(0, {90.0f, 90.0f});
    system.PointerUp(0, {90.0f, 90.0f});
    EXPECT_THAT(journal, ElementsAre("Card.down"));
}
