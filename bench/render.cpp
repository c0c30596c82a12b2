// One game frame on the 540 x 960 canvas: 200 world sprites (placeholder heroes, monsters, tiles
// and icons) under a UI of 100 images (half simple icons, half nine-sliced buttons) and 50 texts,
// with the SDL software renderer offscreen, and with the null backend (collect, layout and sort).
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace ostrel;

void BuildSprites(Engine& engine)
{
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(9.6f);
    const char* sprites[] = {"hero/fire_mage", "monster/slime", "tile/attack", "icon/gold"};
    for (int i = 0; i < 200; ++i)
    {
        auto* renderer = engine.CreateObject("Sprite")->AddComponent<SpriteRenderer>(sprites[i % 4]);
        renderer->size = {1.2f, 1.2f};
        renderer->sortingOrder = (i * 37) % 50;
        renderer->GetTransform().localPosition = {-4.5f + static_cast<float>(i % 10),
                                                  -9.0f + static_cast<float>(i / 10)};
    }
}

UiSprite SpriteOf(const std::string& name)
{
    UiSprite sprite;
    sprite.texture = name;
    if (const Image* image = SpriteRegistry::Get().Find(name))
        sprite.size = {static_cast<float>(image->width), static_cast<float>(image->height)};
    const SpriteBorder border = SpriteRegistry::Get().Border(name);
    sprite.border = {static_cast<float>(border.left), static_cast<float>(border.bottom),
                     static_cast<float>(border.right), static_cast<float>(border.top)};
    return sprite;
}

// A grid of 10 x 10 cells 54 units apart: even cells an icon, odd cells a sliced button; the
// first 50 cells carry a count label, each its own text.
void BuildUi(Engine& engine)
{
    Canvas& canvas = UiFactory::CreateCanvas(engine, "Canvas");
    const UiSprite icon = SpriteOf("icon/gold");
    const UiSprite button = SpriteOf("ui/rounded");
    for (int i = 0; i < 100; ++i)
    {
        RectTransform& cell = UiFactory::CreateNode(canvas.GetObject(), "Cell", {50.0f, 50.0f});
        cell.SetPinned(
            {0.0f, 0.0f},
            {2.0f + 54.0f * static_cast<float>(i % 10), 200.0f + 54.0f * static_cast<float>(i / 10)},
            {50.0f, 50.0f});
        auto* image = cell.GetObject().AddComponent<UiImage>();
        image->sprite = i % 2 == 0 ? icon : button;
        image->type = i % 2 == 0 ? UiImage::Type::Simple : UiImage::Type::Sliced;
        if (i >= 50)
            continue;
        RectTransform& labelNode = UiFactory::CreateNode(cell.GetObject(), "Count");
        labelNode.SetStretchToParent();
        auto* label = labelNode.GetObject().AddComponent<Text>();
        label->SetText("x" + std::to_string(i * 7));
        label->fontSize = 16;
        label->alignment = TextAnchor::LowerRight;
    }
}

void FrameOfSpritesAndUi(benchmark::State& state, std::unique_ptr<ARenderBackend> backend)
{
    Engine engine;
    RenderSystem render(engine, std::move(backend));
    BuildSprites(engine);
    BuildUi(engine);
    engine.Step(); // paints and uploads sprites and texts once, as the first frame of a scene does
    for (auto _ : state)
        engine.Step();
    state.counters["commands"] = static_cast<double>(render.lastDrawList().size());
}

void BM_FrameOf200Sprites100UiImages50Texts_Software(benchmark::State& state)
{
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    if (!backend)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameOfSpritesAndUi(state, std::move(backend));
}

void BM_FrameOf200Sprites100UiImages50Texts_Null(benchmark::State& state)
{
    FrameOfSpritesAndUi(state, std::make_unique<NullRenderBackend>());
}

} // namespace

BENCHMARK(BM_FrameOf200Sprites100UiImages50Texts_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf200Sprites100UiImages50Texts_Null)->Unit(benchmark::kMicrosecond);
