#include "staging/BackgroundManagerBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/GameAssets.h"
#include "staging/BackgroundManager.h"

#include <array>

namespace ostrel
{
namespace
{

// In FactionType order.
constexpr std::array<std::string_view, 5> kFactionSprites{
    "backdrop/quetzal", "backdrop/norn", "backdrop/xian", "backdrop/olympus", "backdrop/louxan"};

SpriteRenderer* AddFullScreenSprite(Object& object, const std::string& sprite, int order)
{
    auto* renderer = object.AddComponent<SpriteRenderer>(sprite);
    renderer->size = {BackgroundManagerBuilder::kBackdropWidth, BackgroundManagerBuilder::kBackdropHeight};
    renderer->sortingOrder = order;
    return renderer;
}

} // namespace

std::string_view BackgroundManagerBuilder::FactionSpriteName(std::size_t row)
{
    return row < kFactionSprites.size() ? kFactionSprites[row] : kFactionSprites[0];
}

void BackgroundManagerBuilder::RegisterBackdropTemplates(TemplateRegistry& templates,
                                                         const GameAssets& assets)
{
    const auto& factions = assets.factions();
    for (std::size_t row = 0; row < factions.size(); ++row)
    {
        const GameAssets::Faction& faction = factions[row];
        if (faction.background.empty())
            continue;
        const std::string sprite(FactionSpriteName(row));
        SpriteRegistry::Get().RegisterColor(SpriteRegistry::ColoredKind::Backdrop,
                                            sprite.substr(sprite.find('/') + 1), faction.factionColor);
        templates.Register(
            faction.background,
            [sprite, name = faction.background](Engine& engine, const nlohmann::json&, Object* parent)
            {
                Object* backdrop = engine.CreateObject(name, parent);
                AddFullScreenSprite(*backdrop, sprite, kBackdropOrder);
                return backdrop;
            });
    }
}

BackgroundManager* BackgroundManagerBuilder::Build(Engine& engine, Object* parent, const GameAssets& assets)
{
    Engine::BuildScope build(engine);
    Object* root = engine.CreateObject("BackgroundManager", parent);
    auto* manager = root->AddComponent<BackgroundManager>();
    manager->m_assets = &assets;
    manager->m_background = engine.CreateObject("Background", root);
    Object* darkener = engine.CreateObject("Darkener", root);
    SpriteRenderer* shade = AddFullScreenSprite(*darkener, "ui/white", kBackdropOrder + 1);
    shade->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    darkener->SetActive(false);
    manager->m_darkeners.emplace_back(darkener);
    return manager;
}

} // namespace ostrel
