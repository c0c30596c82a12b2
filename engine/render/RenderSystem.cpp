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

template <typename T>
auto FindPlace(std::vector<RenderSystem::Enlisted<T>>& list, std::uint64_t order)
{
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const RenderSystem::Enlisted<T>& other, std::uint64_t value)
                            { return other.creationOrder < value; });
}

template <typename T>
void InsertInCreationOrder(std::vector<RenderSystem::Enlisted<T>>& list, T& item)
{
    const std::uint64_t order = item.creationOrder();
    const auto at = FindPlace(list, order);
    if (at == list.end() || at->creationOrder != order)
        list.insert(at, {order, Ref<T>(&item)});
}

// By creation order, never by address: a destroyed entry's memory may hold a new one.
template <typename T>
void Remove(std::vector<RenderSystem::Enlisted<T>>& list, const T& item)
{
    const std::uint64_t order = item.creationOrder();
    if (const auto at = FindPlace(list, order); at != list.end() && at->creationOrder == order)
        list.erase(at);
}

// Drops destroyed entries and lists the live, active ones.
template <typename T>
void ListActive(std::vector<RenderSystem::Enlisted<T>>& list, std::vector<T*>& active)
{
    std::erase_if(list, [](const RenderSystem::Enlisted<T>& entry) { return !entry.item; });
    active.clear();
    for (const RenderSystem::Enlisted<T>& entry : list)
        if (entry.item->IsActiveAndEnabled())
            active.push_back(entry.item.Get());
}

} // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<ARenderBackend> backend)
    : m_engine(engine), m_backend(std::move(backend))
{
    OSTREL_REQUIRE(m_backend, "a render system needs a backend");
    OSTREL_REQUIRE(!g_current, "only one render system exists at a time");
    g_current = this;
    // What turned active before this system existed enlists now, once.
    for (ARenderer* renderer : m_engine.FindAllOfType<ARenderer>())
        Enlist(*renderer);
    for (Camera* camera : m_engine.FindAllOfType<Camera>())
        Enlist(*camera);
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

void RenderSystem::Enlist(ARenderer& renderer)
{
    if (g_current && renderer.IsActiveAndEnabled() && &renderer.GetEngine() == &g_current->m_engine)
        InsertInCreationOrder(g_current->m_renderers, renderer);
}

void RenderSystem::Dismiss(ARenderer& renderer)
{
    if (g_current)
        Remove(g_current->m_renderers, renderer);
}

void RenderSystem::Enlist(Camera& camera)
{
    if (g_current && camera.IsActiveAndEnabled() && &camera.GetEngine() == &g_current->m_engine)
        InsertInCreationOrder(g_current->m_cameras, camera);
}

void RenderSystem::Dismiss(Camera& camera)
{
    if (g_current)
        Remove(g_current->m_cameras, camera);
}

const std::vector<Camera*>& RenderSystem::ActiveCameras()
{
    ListActive(m_cameras, m_activeCameras);
    return m_activeCameras;
}

void RenderSystem::Collect(const Camera& camera, const std::vector<ARenderer*>& renderers, DrawList& list)
{
    // A renderer may destroy or switch off another while adding its commands; memory lives to
    // the end of the frame, so the check is safe.
    for (ARenderer* renderer : renderers)
        if (!renderer->IsDestroyed() && renderer->IsActiveAndEnabled() && camera.Films(renderer->GetObject()))
            renderer->Collect(list, camera);
}

void RenderSystem::RenderFrame()
{
    // Copies: a renderer or a handler may enlist or dismiss others while the frame is drawn.
    ListActive(m_cameras, m_frameCameras);
    std::stable_sort(m_frameCameras.begin(), m_frameCameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    ListActive(m_renderers, m_frameRenderers);
    const std::vector<Camera*>& cameras = m_frameCameras;
    const std::vector<ARenderer*>& renderers = m_frameRenderers;

    // Pictures filmed into textures first, so the canvas shows this frame's.
    for (Camera* camera : cameras)
    {
        if (camera->targetTexture.empty())
            continue;
        m_textureList.Clear();
        Collect(*camera, renderers, m_textureList);
        camera->onRenderImage.Invoke(*camera);
        m_textureList.Sort();
        m_backend->RenderToTexture(camera->targetTexture, camera->viewportSize, m_textureList,
                                   camera->backgroundColor.value_or(Color::Clear()));
    }

    m_list.Clear();
    for (Camera* camera : cameras)
        if (camera->targetTexture.empty())
        {
            Collect(*camera, renderers, m_list);
            camera->onRenderImage.Invoke(*camera);
        }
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
