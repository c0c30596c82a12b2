// The renderer of the running game: at each draw phase it first draws the pictures of cameras
// that film into textures, then clears the draw list, lets every active renderer add its
// commands for every canvas camera, raises `collectOverlay` for the UI, sorts, and hands the
// list to the backend. Renderers and cameras enlist while active, so a frame walks only them.
// One exists at a time (`RenderSystem::Current`).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ARenderBackend.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ostrel
{

class ARenderer;
class Camera;
class Engine;

class RenderSystem
{
public:
    // Hooks into `engine.drawPhase`; must not outlive the engine. Takes the backend.
    RenderSystem(Engine& engine, std::unique_ptr<ARenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static bool Exists();
    // A precondition: a render system exists.
    static RenderSystem& Current();

    ARenderBackend& backend() { return *m_backend; }
    Vec2 canvasSize() const { return m_backend->canvasSize(); }
    // Text measured as the backend draws it (canvas pixels).
    Vec2 MeasureText(const TextCommand& text) { return m_backend->MeasureText(text); }

    // Raised during each draw phase after the world renderers added theirs: the UI adds its
    // commands here (with DrawList::kOverlayCamera, or any key it needs).
    Event<DrawList&> collectOverlay;

    // The clear colour behind everything when no camera sets one.
    Color clearColor = Color::FromRgb(0x101018);

    // Collects, sorts and renders one frame now (the draw phase does this each frame).
    void RenderFrame();
    // The list of the last frame, sorted.
    const DrawList& lastDrawList() const { return m_list; }
    std::uint64_t framesRendered() const { return m_framesRendered; }

    Engine& engine() const { return m_engine; }
    // The enlisted cameras that are alive, active and enabled, in creation order. The list is
    // rebuilt by the next call.
    const std::vector<Camera*>& ActiveCameras();
    std::size_t enlistedRendererCount() const { return m_renderers.size(); }

    // One entry of the enlisted lists: the creation order is kept beside the Ref so the list
    // can be ordered and searched without touching a destroyed entry.
    template <typename T>
    struct Enlisted
    {
        std::uint64_t creationOrder = 0;
        Ref<T> item;
    };

private:
    friend class ARenderer;
    friend class Camera;

    // Called as renderers and cameras of the current render system's engine turn active or
    // stop being so; others, and calls with no render system, are ignored.
    static void Enlist(ARenderer& renderer);
    static void Dismiss(ARenderer& renderer);
    static void Enlist(Camera& camera);
    static void Dismiss(Camera& camera);

    void Collect(const Camera& camera, const std::vector<ARenderer*>& renderers, DrawList& list);

    Engine& m_engine;
    // Kept in creation order, so equal sort keys draw as the renderers were made. Refs: a
    // destroyed one reads empty and is dropped at the next frame.
    std::vector<Enlisted<ARenderer>> m_renderers;
    std::vector<Enlisted<Camera>> m_cameras;
    std::vector<ARenderer*> m_frameRenderers;
    std::vector<Camera*> m_frameCameras;
    std::vector<Camera*> m_activeCameras;
    std::unique_ptr<ARenderBackend> m_backend;
    std::uint64_t m_phaseToken = 0;
    DrawList m_list;
    DrawList m_textureList;
    std::uint64_t m_framesRendered = 0;
};

} // namespace ostrel
