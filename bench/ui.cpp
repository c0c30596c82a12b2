// What the UI costs a frame: laying out and drawing a scrolling list of 100 images and 50 texts
// on the null renderer, and hit-testing touches against it.
#include "engine/core/Engine.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ostrel;

namespace
{

// A hero list: 50 rows in a vertical group inside a scroll view, each row an icon, a button
// background and a name.
struct HeroList
{
    explicit HeroList(Engine& engine)
        : renderer(engine, std::make_unique<NullRenderBackend>()),
          canvas(UiFactory::CreateCanvas(engine, "Canvas")),
          system(*engine.CreateObject("EventSystem")->AddComponent<EventSystem>())
    {
        RectTransform& view = UiFactory::CreateNode(canvas.GetObject(), "View");
        view.SetStretchToParent();
        view.GetObject().AddComponent<UiImage>();
        auto* scroll = view.GetObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &UiFactory::CreateNode(view.GetObject(), "Content");
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, 50.0f * 90.0f};
        scroll->content = content;
        auto* column = content->GetObject().AddComponent<VerticalLayoutGroup>();
        column->spacing = 6.0f;
        column->childForceExpandHeight = false;
        for (int i = 0; i < 50; ++i)
        {
            RectTransform& row = UiFactory::CreateNode(content->GetObject(), "Row" + std::to_string(i));
            row.GetObject().AddComponent<LayoutElement>()->preferredHeight = 84.0f;
            row.GetObject().AddComponent<UiImage>()->type = UiImage::Type::Sliced;
            row.GetObject().AddComponent<Button>();
            auto* line = row.GetObject().AddComponent<HorizontalLayoutGroup>();
            line->spacing = 8.0f;
            line->childForceExpandWidth = false;
            RectTransform& icon = UiFactory::CreateNode(row.GetObject(), "Icon");
            icon.GetObject().AddComponent<LayoutElement>()->preferredWidth = 84.0f;
            icon.GetObject().AddComponent<UiImage>()->sprite = {"hero", {64.0f, 64.0f}, {}, {}, {0, 0, 1, 1}};
            RectTransform& name = UiFactory::CreateNode(row.GetObject(), "Name");
            name.GetObject().AddComponent<LayoutElement>()->flexibleWidth = 1.0f;
            name.GetObject().AddComponent<Text>()->SetText("<b>Hero</b> number " + std::to_string(i));
        }
    }

    RenderSystem renderer;
    Canvas& canvas;
    EventSystem& system;
    RectTransform* content = nullptr;
};

void BM_UiFrameWithTap(benchmark::State& state)
{
    Engine engine;
    HeroList list(engine);
    engine.Step();
    bool down = false;
    for (auto _ : state)
    {
        down = !down;
        if (down)
            list.system.PointerDown(0, {270.0f, 900.0f});
        else
            list.system.PointerUp(0, {270.0f, 900.0f});
        engine.Step();
    }
    benchmark::DoNotOptimize(list.renderer.lastDrawList().size());
}
BENCHMARK(BM_UiFrameWithTap);

void BM_UiForcedRebuild(benchmark::State& state)
{
    Engine engine;
    HeroList list(engine);
    for (auto _ : state)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*list.content);
}
BENCHMARK(BM_UiForcedRebuild);

void BM_UiDragScroll(benchmark::State& state)
{
    Engine engine;
    HeroList list(engine);
    engine.Step();
    list.system.PointerDown(0, {270.0f, 500.0f});
    float y = 500.0f;
    for (auto _ : state)
    {
        y = y > 900.0f ? 100.0f : y + 3.0f;
        list.system.PointerMove(0, {270.0f, y});
    }
    list.system.PointerUp(0, {270.0f, y});
}
BENCHMARK(BM_UiDragScroll);

} // namespace
