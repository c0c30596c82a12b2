#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace ostrel;
using ostrel::testing::UiFixture;

namespace
{

class Drawing : public UiFixture
{
protected:
    UiDrawList Draw() const
    {
        UiDrawList out;
        Canvas::DrawAll(engine, out);
        return out;
    }
};

// A recolouring image as the game writes one: red at the bottom, the image colour at the top.
class BottomTintedImage : public UiImage
{
public:
    void PopulateMesh(std::vector<UiQuad>& quads, const DrawContext& context) const override
    {
        UiImage::PopulateMesh(quads, context);
        for (UiQuad& quad : quads)
            quad.colors[0] = quad.colors[3] = Color(1.0f, 0.0f, 0.0f, color.a);
    }
};

struct FillCase
{
    UiImage::FillMethod method;
    int origin;
    float amount;
    UiRect rect; // of a 200 x 100 image at (0, 0)
    UiRect uv;
};

class FillAmount : public Drawing, public ::testing::WithParamInterface<FillCase>
{
};

} // namespace

TEST_P(FillAmount, CropsTheBoxAndTheTextureFromTheOrigin)
{
    UiImage& image = ImageBox(root(), "Bar", {0.0f, 0.0f}, {200.0f, 100.0f});
    image.type = UiImage::Type::Filled;
    image.fillMethod = GetParam().method;
    image.fillOrigin = GetParam().origin;
    image.SetFillAmount(GetParam().amount);
    const UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].quad.rect, GetParam().rect);
    EXPECT_EQ(out[0].quad.uv, GetParam().uv);
}

INSTANTIATE_TEST_SUITE_P(
    Images, FillAmount,
    ::testing::Values(FillCase{UiImage::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
                      FillCase{
                          UiImage::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
                      FillCase{UiImage::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0, 0, 1, 0.5f}},
                      FillCase{UiImage::FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0, 0.5f, 1, 0.5f}},
                      FillCase{UiImage::FillMethod::Horizontal, 0, 7.0f, {0, 0, 200, 100}, {0, 0, 1, 1}}));

TEST_F(Drawing, AnEmptyOrBrokenFillDrawsNothing)
{
    UiImage& image = ImageBox(root(), "Bar", {0.0f, 0.0f}, {200.0f, 100.0f});
    image.type = UiImage::Type::Filled;
    for (float amount : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        image.SetFillAmount(amount);
        EXPECT_EQ(image.fillAmount(), 0.0f);
        EXPECT_TRUE(Draw().empty());
    }
}

TEST_F(Drawing, SlicedBordersKeepTheirSizeAndShrinkTogetherInASmallBox)
{
    UiImage& image = ImageBox(root(), "Panel", {0.0f, 0.0f}, {100.0f, 60.0f});
    image.type = UiImage::Type::Sliced;
    image.sprite = {"panel", {40.0f, 40.0f}, {10.0f, 10.0f, 10.0f, 10.0f}, {}, {0, 0, 1, 1}};
    UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0].quad.rect, (UiRect{0, 0, 10, 10}));
    EXPECT_EQ(out[0].quad.uv, (UiRect{0, 0, 0.25f, 0.25f}));
    EXPECT_EQ(out[4].quad.rect, (UiRect{10, 10, 80, 40}));
    EXPECT_EQ(out[0].texture, "panel");

    image.fillCenter = false;
    image.rectTransform()->sizeDelta = {10.0f, 60.0f}; // borders 10 + 10 in 10 units: 5 each
    out = Draw();
    ASSERT_EQ(out.size(), 6u); // the middle column has no width left, and no centre
    EXPECT_EQ(out[0].quad.rect, (UiRect{0, 0, 5, 10}));
    EXPECT_EQ(out[1].quad.rect, (UiRect{5, 0, 5, 10}));
}

TEST_F(Drawing, TilesRepeatCutTheLastOneAndNeverExceedTheCap)
{
    UiImage& image = ImageBox(root(), "Floor", {0.0f, 0.0f}, {50.0f, 20.0f});
    image.type = UiImage::Type::Tiled;
    image.sprite = {"tile", {20.0f, 20.0f}, {}, {}, {0, 0, 1, 1}};
    UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].quad.rect, (UiRect{40, 0, 10, 20}));
    EXPECT_EQ(out[2].quad.uv, (UiRect{0, 0, 0.5f, 1}));

    image.sprite.size = {0.01f, 0.01f};
    out = Draw();
    EXPECT_LE(out.size(), static_cast<std::size_t>(UiImage::kMaxTiles));
    EXPECT_FALSE(out.empty());
}

TEST_F(Drawing, PreserveAspectShrinksTheLongSideAroundThePivot)
{
    UiImage& image = ImageBox(root(), "Portrait", {0.0f, 0.0f}, {200.0f, 100.0f});
    image.rectTransform()->pivot = {0.5f, 0.0f};
    image.rectTransform()->anchoredPosition = {100.0f, 0.0f}; // same box, pivot at the bottom centre
    image.sprite = {"hero", {50.0f, 50.0f}, {}, {}, {0, 0, 1, 1}};
    image.preserveAspect = true;
    const UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].quad.rect, (UiRect{50, 0, 100, 100}));
}

TEST_F(Drawing, TreeOrderGroupFadeAndScrollClipReachTheDrawList)
{
    auto* group =
        Box(root(), "Panel", {0.0f, 0.0f}, {540.0f, 960.0f}).GetObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Object& panel = group->GetObject();
    UiImage& back = ImageBox(panel, "Back", {0.0f, 0.0f}, {540.0f, 960.0f});
    back.color = Color(1.0f, 0.0f, 0.0f, 0.8f);
    RectTransform& view = Box(panel, "View", {100.0f, 100.0f}, {200.0f, 200.0f});
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    RectTransform& content = Box(view.GetObject(), "Content", {0.0f, 0.0f}, {200.0f, 600.0f});
    scroll->content = &content;
    content.GetObject().AddComponent<RawImage>()->texture = "list";
    auto* label = UiFactory::CreateNode(panel, "Label").GetObject().AddComponent<Text>();
    label->SetText("Hi");
    // Entirely outside the view: culled.
    ImageBox(content.GetObject(), "Far", {0.0f, 500.0f}, {50.0f, 50.0f});

    const UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].quad.colors[0].a, 0.4f);
    EXPECT_FALSE(out[0].clipped);
    EXPECT_EQ(out[1].texture, "list");
    EXPECT_TRUE(out[1].clipped);
    EXPECT_EQ(out[1].clip, (UiRect{100, 100, 200, 200}));
    EXPECT_EQ(out[2].kind, UiDrawCommand::Kind::Text);
    EXPECT_FLOAT_EQ(out[2].textColor.a, 0.5f);

    group->SetAlpha(0.0f);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(Drawing, OverlayCommandsAreFlippedToTheRenderersTopLeftOrigin)
{
    UiImage& image = ImageBox(root(), "Badge", {10.0f, 20.0f}, {30.0f, 40.0f});
    image.type = UiImage::Type::Filled;
    image.fillMethod = UiImage::FillMethod::Vertical;
    image.SetFillAmount(0.25f);
    DrawList list;
    Canvas::AddToDrawList(Draw(), 960.0f, 3, list);
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& command = list.commands()[0];
    EXPECT_EQ(command.key.camera, DrawList::kOverlayCamera);
    EXPECT_EQ(command.key.order, 3);
    EXPECT_EQ(command.quad.rect, (DrawRect{10.0f, 960.0f - 30.0f, 30.0f, 10.0f}));
    EXPECT_EQ(command.quad.uv, (DrawRect{0.0f, 0.75f, 1.0f, 0.25f})); // the bottom quarter of the sprite

    image.GetObject().SetActive(false);
    auto* tinted =
        Box(root(), "Tinted", {0.0f, 0.0f}, {10.0f, 10.0f}).GetObject().AddComponent<BottomTintedImage>();
    tinted->color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    DrawList tintedList;
    Canvas::AddToDrawList(Draw(), 960.0f, 0, tintedList);
    ASSERT_EQ(tintedList.size(), 1u);
    const auto& corners =
        tintedList.commands()[0].quad.cornerColors; // top-left, top-right, bottom-right, bottom-left
    EXPECT_EQ(corners[0], Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(corners[1], Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(corners[2], Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(corners[3], Color(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(Drawing, ComponentsAndChildrenAddedRemovedOrMovedAfterAFrameAreSeen)
{
    RectTransform& left = Box(root(), "Left", {0.0f, 0.0f}, {100.0f, 100.0f});
    RectTransform& right = Box(root(), "Right", {200.0f, 0.0f}, {100.0f, 100.0f});
    UiImage& dot = ImageBox(left.GetObject(), "Dot", {10.0f, 10.0f}, {5.0f, 5.0f});
    engine.Step();
    ASSERT_EQ(Draw().size(), 1u);

    left.GetObject().AddComponent<UiImage>();
    EXPECT_EQ(Draw().size(), 2u);

    dot.GetObject().SetParent(&right.GetObject());
    UiDrawList out = Draw();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[1].quad.rect.x, 210.0f);

    engine.Destroy(&dot);
    EXPECT_EQ(Draw().size(), 1u);
    engine.Step(); // freed at the end of the frame; a new image may take its memory
    right.GetObject().AddComponent<RawImage>();
    out = Draw();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].quad.rect, (UiRect{200, 0, 100, 100}));

    // A plain child that becomes a UI node later is drawn from then on.
    Object* late = engine.CreateObject("Late", &right.GetObject());
    EXPECT_EQ(Draw().size(), 2u);
    late->AddComponent<RectTransform>()->SetPinned({0.0f, 0.0f}, {}, {1.0f, 1.0f});
    late->AddComponent<UiImage>();
    EXPECT_EQ(Draw().size(), 3u);
}

TEST_F(Drawing, CanvasesJoinTheRenderSystemsOverlayInSortingOrder)
{
    ImageBox(root(), "Back", {0.0f, 0.0f}, {10.0f, 10.0f}).color = Color::Black();
    RenderSystem renderer(engine, std::make_unique<NullRenderBackend>()); // made after the first canvas
    Canvas& popup = UiFactory::CreateCanvas(engine, "Popup");
    popup.sortingOrder = -1;
    ImageBox(popup.GetObject(), "Front", {0.0f, 0.0f}, {10.0f, 10.0f}).color = Color::White();

    engine.Step();
    const auto colors = [&renderer]
    {
        std::vector<Color> found;
        for (const DrawCommand& command : renderer.lastDrawList().commands())
            found.push_back(command.quad.cornerColors[0]);
        return found;
    };
    EXPECT_EQ(colors(), (std::vector<Color>{Color::White(), Color::Black()}));

    popup.GetObject().SetActive(false);
    engine.Step();
    EXPECT_EQ(colors(), (std::vector<Color>{Color::Black()}));
    popup.GetObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(colors().size(), 2u); // joined once, not twice
}
