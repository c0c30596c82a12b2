#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/render/ARenderer.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace ostrel
{

namespace
{

RenderSystem* g_current = nullptr;

} // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<ARenderBackend> backend)
    : m_engine(engine), m_backend(std::move(backend))
{
    OSTREL_REQUIRE(m_backend, "a render system needs a backend");
    OSTREL_REQUIRE(!g_current, "only one render system exists at a time");
    g_current = this;
    m_phaseToken = m_engine.drawPhase.Add([this]() { RenderFrame(); });
}

RenderSystem::~RenderSystem()
{
    m_engine.drawPhase.Remove(m_phaseToken);
    g_current = nullptr;
}

bool RenderSystem::Exists()
{
    return g_current != nullptr;
}

RenderSystem& RenderSystem::Current()
{
    OSTREL_REQUIRE(g_current, "no render system exists");
    return *g_current;
}

void RenderSystem::Collect(const Camera& camera, const std::vector<ARenderer*>& renderers, DrawList& list)
{
    for (ARenderer* renderer : renderers)
        if (renderer->IsActiveAndEnabled() && camera.Films(renderer->GetObject()))
            renderer->Collect(list, camera);
}

void RenderSystem::RenderFrame()
{
    std::vector<Camera*> cameras = m_engine.FindAllOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const std::vector<ARenderer*> renderers = m_engine.FindAllOfType<ARenderer>();

    // Pictures filmed into textures first, so the canvas shows this frame's.
    for (const Camera* camera : cameras)
    {
        if (camera->targetTexture.empty())
            continue;
        m_textureList.Clear();
        Collect(*camera, renderers, m_textureList);
        m_textureList.Sort();
        m_backend->RenderToTexture(camera->targetTexture, camera->viewportSize, m_textureList,
                                   camera->backgroundColor.value_or(Color::Clear()));
    }

    m_list.Clear();
    for (const Camera* camera : cameras)
        if (camera->targetTexture.empty())
            Collect(*camera, renderers, m_list);
    collectOverlay.Invoke(m_list);
    m_list.Sort();
    Color clear = clearColor;
    if (const Camera* main = Camera::main())
        if (main->backgroundColor)
            clear = *main->backgroundColor;
    m_backend->Render(m_list, clear);
    ++m_framesRendered;
}

} // namespace ostrel
