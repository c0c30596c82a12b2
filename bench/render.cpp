// One game frame of 200 world sprites (placeholder heroes, monsters and tiles) on the 540 x 960
// canvas: with the SDL software renderer offscreen, and with the null backend (collect and sort
// only). The UI's images and texts join this frame once the UI toolkit draws through the list.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"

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

void FrameOfSprites(benchmark::State& state, std::unique_ptr<ARenderBackend> backend)
{
    Engine engine;
    RenderSystem render(engine, std::move(backend));
    BuildSprites(engine);
    engine.Step(); // paints and uploads the sprites once, as the first frame of a scene does
    for (auto _ : state)
        engine.Step();
    state.counters["commands"] = static_cast<double>(render.lastDrawList().size());
}

void BM_FrameOf200Sprites_Software(benchmark::State& state)
{
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    if (!backend)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameOfSprites(state, std::move(backend));
}

void BM_FrameOf200Sprites_Null(benchmark::State& state)
{
    FrameOfSprites(state, std::make_unique<NullRenderBackend>());
}

} // namespace

BENCHMARK(BM_FrameOf200Sprites_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf200Sprites_Null)->Unit(benchmark::kMicrosecond);
