#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ostrel;
using ostrel::testing::UiFixture;

namespace
{

class Layout : public UiFixture
{
protected:
    // A child of `parent` with authored preferred sizes.
    RectTransform& Item(Object& parent, const std::string& name, Vec2 preferred)
    {
        RectTransform& rect = UiFactory::CreateNode(parent, name, {1.0f, 1.0f});
        auto* element = rect.GetObject().AddComponent<LayoutElement>();
        element->preferredWidth = preferred.x;
        element->preferredHeight = preferred.y;
        return rect;
    }

    // Every node's box below `node`, depth first, for comparing whole layouts.
    static void Snapshot(const Object& node, std::vector<UiRect>& boxes)
    {
        if (const auto* rect = node.GetComponent<RectTransform>())
            boxes.push_back(rect->GetWorldRect());
        for (const Object* child : node.children())
            Snapshot(*child, boxes);
    }
};

} // namespace

TEST_F(Layout, NestedGroupsPlaceActiveChildrenInSiblingOrderAndLeaveInactiveOnesOut)
{
    // A column of two rows; each row holds fixed-size cards, one of them hidden.
    RectTransform& column = Box(root(), "Column", {0.0f, 0.0f}, {300.0f, 400.0f});
    auto* vertical = column.GetObject().AddComponent<VerticalLayoutGroup>();
    vertical->padding = {10.0f, 0.0f, 0.0f, 20.0f}; // left, bottom, right, top
    vertical->spacing = 5.0f;
    vertical->childForceExpandHeight = false;
    vertical->childForceExpandWidth = false;

    std::vector<RectTransform*> rows;
    std::vector<RectTransform*> cards;
    for (int r = 0; r < 2; ++r)
    {
        RectTransform& row = UiFactory::CreateNode(column.GetObject(), "Row" + std::to_string(r));
        auto* horizontal = row.GetObject().AddComponent<HorizontalLayoutGroup>();
        horizontal->spacing = 4.0f;
        horizontal->childForceExpandWidth = false;
        horizontal->childForceExpandHeight = false;
        rows.push_back(&row);
        for (int c = 0; c < 3; ++c)
            cards.push_back(
                &Item(row.GetObject(), "Card" + std::to_string(r) + std::to_string(c), {50.0f, 30.0f}));
    }
    cards[1]->GetObject().SetActive(false); // the first row shows cards 0 and 2 only
    const Vec2 hiddenBefore = cards[1]->anchoredPosition;

    engine.Step();

    // Rows: as wide as the column's inner width at most their preferred width (3 x 50 + 2 x 4),
    // stacked from the top under the padding.
    const UiRect row0 = rows[0]->GetWorldRect();
    const UiRect row1 = rows[1]->GetWorldRect();
    EXPECT_FLOAT_EQ(row0.x, 10.0f);
    EXPECT_FLOAT_EQ(row0.width, 104.0f); // two visible cards
    EXPECT_FLOAT_EQ(row1.width, 158.0f);
    EXPECT_FLOAT_EQ(row0.y + row0.height, 400.0f - 20.0f);
    EXPECT_FLOAT_EQ(row1.y + row1.height, row0.y - 5.0f);

    EXPECT_FLOAT_EQ(cards[0]->GetWorldRect().x, 10.0f);
    EXPECT_FLOAT_EQ(cards[2]->GetWorldRect().x, 10.0f + 50.0f + 4.0f);
    EXPECT_EQ(cards[1]->anchoredPosition, hiddenBefore);

    // Moving a card first in its row moves it first on screen.
    cards[5]->GetObject().SetAsFirstSibling();
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(cards[5]->GetWorldRect().x, 10.0f);
    EXPECT_FLOAT_EQ(cards[3]->GetWorldRect().x, 10.0f + 54.0f);

    // Showing the hidden card brings it back in its sibling place.
    cards[1]->GetObject().SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(cards[1]->GetWorldRect().x, 10.0f + 54.0f);
    EXPECT_FLOAT_EQ(rows[0]->GetWorldRect().width, 158.0f);
}

TEST_F(Layout, SpareRoomGoesToFlexibleChildrenAndShortRoomShrinksTowardsTheMinimum)
{
    RectTransform& row = Box(root(), "Row", {0.0f, 0.0f}, {300.0f, 50.0f});
    auto* group = row.GetObject().AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform& fixed = Item(row.GetObject(), "Fixed", {100.0f, 10.0f});
    RectTransform& grow = Item(row.GetObject(), "Grow", {50.0f, 10.0f});
    grow.GetObject().GetComponent<LayoutElement>()->flexibleWidth = 1.0f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(fixed.size().x, 100.0f);
    EXPECT_FLOAT_EQ(grow.size().x, 200.0f);
    EXPECT_FLOAT_EQ(grow.size().y, 50.0f); // forced to expand across

    fixed.GetObject().GetComponent<LayoutElement>()->minWidth = 20.0f;
    grow.GetObject().GetComponent<LayoutElement>()->minWidth = 10.0f;
    row.sizeDelta.x = 90.0f; // between the minimums (30) and the preferred sizes (150): halfway
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(fixed.size().x, 60.0f);
    EXPECT_FLOAT_EQ(grow.size().x, 30.0f);
}

TEST_F(Layout, GridFillsRowsFromTheTopLeftAndAFitterGrowsTheContentWithIt)
{
    RectTransform& content = Box(root(), "Content", {0.0f, 0.0f}, {230.0f, 0.0f});
    content.pivot = {0.0f, 1.0f};
    auto* grid = content.GetObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.0f, 80.0f};
    grid->spacing = {10.0f, 6.0f};
    grid->padding = {5.0f, 5.0f, 5.0f, 5.0f};
    auto* fitter = content.GetObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&UiFactory::CreateNode(content.GetObject(), "Cell" + std::to_string(i)));

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // Two columns fit 230 units: 5 + 100 + 10 + 100 + 5 = 220; three rows of 80 with gaps.
    EXPECT_FLOAT_EQ(content.size().y, 5.0f + 3.0f * 80.0f + 2.0f * 6.0f + 5.0f);
    const float top = content.GetWorldRect().y + content.size().y;
    EXPECT_FLOAT_EQ(cells[0]->GetWorldRect().x, 5.0f);
    EXPECT_FLOAT_EQ(cells[1]->GetWorldRect().x, 115.0f);
    EXPECT_FLOAT_EQ(cells[2]->GetWorldRect().x, 5.0f);
    EXPECT_FLOAT_EQ(cells[2]->GetWorldRect().y + 80.0f, top - 5.0f - 86.0f);
    EXPECT_EQ(cells[4]->size(), (Vec2{100.0f, 80.0f}));

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 0; // broken authoring behaves as one column
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.size().y, 5.0f + 5.0f * 80.0f + 4.0f * 6.0f + 5.0f);
}

TEST_F(Layout, HigherPriorityElementOverridesATextsMeasuredSize)
{
    RectTransform& column = Box(root(), "Column", {0.0f, 0.0f}, {200.0f, 400.0f});
    auto* group = column.GetObject().AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    RectTransform& label = UiFactory::CreateNode(column.GetObject(), "Label");
    auto* text = label.GetObject().AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("<color=#FF0000>two</color>\nlines");
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(label.size().y, 2.0f * 1.2f * 20.0f); // tags measure nothing

    auto* element = label.GetObject().AddComponent<LayoutElement>();
    element->preferredHeight = 70.0f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(label.size().y, 70.0f);

    element->priority = -1; // below the text's own say
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(label.size().y, 48.0f);
}

TEST_F(Layout, ForcedRebuildIsDeterministicAndAgreesWithTheFramePass)
{
    RectTransform& column = Box(root(), "Column", {20.0f, 20.0f}, {300.0f, 600.0f});
    auto* group = column.GetObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 3.0f;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childForceExpandHeight = false;
    for (int i = 0; i < 4; ++i)
    {
        RectTransform& row = Item(column.GetObject(), "Row" + std::to_string(i), {120.0f, 40.0f + 5.0f * i});
        auto* grid = row.GetObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {30.0f, 10.0f};
        for (int c = 0; c <= i; ++c)
            UiFactory::CreateNode(row.GetObject(), "Cell");
    }

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    std::vector<UiRect> first;
    Snapshot(column.GetObject(), first);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    std::vector<UiRect> second;
    Snapshot(column.GetObject(), second);
    EXPECT_EQ(first, second);

    engine.Step();
    std::vector<UiRect> framed;
    Snapshot(column.GetObject(), framed);
    EXPECT_EQ(first, framed);
}
