// The scene's background: the backdrop templates of the factions, and the background manager's
// objects (its root and the darkeners that dim the backdrop behind the hero screens).
#pragma once

#include <string_view>

namespace ostrel
{

class BackgroundManager;
class Engine;
class GameAssets;
class Object;
class TemplateRegistry;

struct BackgroundManagerBuilder
{
    // World size of a backdrop: it fills the main camera's view at every height the game sets.
    static constexpr float kBackdropWidth = 12.0f;
    static constexpr float kBackdropHeight = 24.0f;
    // Backdrops draw under every figure, whatever its height.
    static constexpr int kBackdropOrder = -1000000000;

    // The placeholder sprite of a faction's backdrop: "backdrop/<faction>" in lower case.
    static std::string_view FactionSpriteName(std::size_t row);
    // Registers the `background` template of each faction row, painted in the row's colour.
    static void RegisterBackdropTemplates(TemplateRegistry& templates, const GameAssets& assets);
    // The manager under `parent` with its backdrop root and one darkener, hidden.
    static BackgroundManager* Build(Engine& engine, Object* parent, const GameAssets& assets);
};

} // namespace ostrel
