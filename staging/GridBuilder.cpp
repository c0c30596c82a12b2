/*
 * Builds the formation grid and registers the templates that previews and smoke are created from,
 * together with their placeholder sprites. Build creates the grid object and both sides of spots
 * inside one build scope, then resets the spots once that scope has closed. RegisterTemplates
 * stores builder functions only; a preview and its label are put together later, when the engine
 * instantiates the template, as GameManager::PlaceEnemy does. Both entry points register the art
 * themselves, so neither depends on the other having run. Templates and labels keep the address of
 * the asset registry, which must outlive them.
 */
#include "staging/GridBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/ZembrinImage.h"
#include "framework/ZembrinSpriteRenderer.h"
#include "progression/GameAssets.h"
#include "staging/CharacterPreview.h"
#include "staging/CharacterPreviewCanvas.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"
#include "staging/GridSpotCollider.h"

#include <cstdint>
#include <memory>

namespace ostrel
{

namespace
{

constexpr Vec2 kTileSize{1.3f, 1.12f};
// Larger than the tile by 0.25 by 0.24, so with both centred on the spot a rim of about 0.12 shows
// around the tile.
constexpr Vec2 kGlowSize{1.55f, 1.36f};
constexpr Vec2 kFigureSize{0.85f, 0.85f};
// Raises the picture alone. The preview's root stays on the spot's point, and that root is what
// Grid measures touches against.
constexpr float kFigureLift = 0.25f;
// Two short rows that fit between a figure and the figure of the spot below.
constexpr Vec2 kLabelSize{60.0f, 26.0f};
// Labels sit under the screens' own canvases (team set-up's bench draws over them).
constexpr int kLabelCanvasOrder = -1;
// Figures draw above the glow, which has order -1, and the smoke draws above the figures.
constexpr std::int32_t kFigureOrder = 10;
constexpr std::int32_t kSmokeOrder = 20;

// The sprite name must start with "tile/", because TileName cuts that prefix off by length without
// checking it.
struct TileArt
{
    const char* sprite;
    std::uint32_t rgb;
};

constexpr TileArt kTileArt[] = {{GridBuilder::kNormalTile, 0x8A8F98}, {GridBuilder::kAtkTile, 0xD9503F},
                                {GridBuilder::kDefTile, 0x3F7BD9},    {GridBuilder::kCritTile, 0xE3C53A},
                                {GridBuilder::kEnergyTile, 0x3FC9D9}, {GridBuilder::kGlowSprite, 0xFFF2B0}};

// "tile/<name>" without its prefix, as the registry's colour table keys it.
std::string TileName(const char* sprite)
{
    // "tile/abc" gives "abc". A name shorter than the five characters of the prefix would make
    // substr throw.
    return std::string(sprite).substr(std::string("tile/").size());
}

// Registers a copy of the placeholder `painted` under `name`, once.
void RegisterPainted(const std::string& name, const std::string& painted)
{
    // A revision other than 0 counts as already registered, so existing art under that name is
    // kept and repeated calls change nothing.
    SpriteRegistry& registry = SpriteRegistry::Get();
    if (name.empty() || registry.Revision(name) != 0)
        return;
    // Without the placeholder nothing is registered, and a later call tries again.
    if (const Image* image = registry.Find(painted))
        registry.Register(name, *image);
}

// Returns the tile object together with its colour component, the pair a GridSpot stores for each
// kind of tile.
GridSpot::GridTile MakeTile(Engine& engine, Object& spot, const char* name, const char* sprite,
                            const std::shared_ptr<Material>& material)
{
    Object* tile = engine.CreateObject(name, &spot);
    auto* renderer = tile->AddComponent<SpriteRenderer>(sprite);
    renderer->size = kTileSize;
    renderer->SetSharedMaterial(material);
    auto* colour = tile->AddComponent<ZembrinSpriteRenderer>();
    return {tile, colour};
}

// T needs a raycastTarget field. The component belongs to the node's object, so the returned
// reference lasts as long as that object keeps it.
template <typename T>
T& AddGraphic(RectTransform& node)
{
    T* graphic = node.GetObject().AddComponent<T>();
    // The label only shows; touches go through it to the grid.
    graphic->raycastTarget = false;
    return *graphic;
}

// The position is relative to the parent node: the bonus icon's -22 counts within the Bonus row,
// which itself sits at -7 in the label.
RectTransform& Node(RectTransform& parent, const char* name, Vec2 position, Vec2 size)
{
    RectTransform& node = UiFactory::CreateNode(parent.GetObject(), name, size);
    node.anchoredPosition = position;
    return node;
}

UiImage& Panel(RectTransform& parent, const char* name, Vec2 position, Vec2 size)
{
    UiImage& image = AddGraphic<UiImage>(Node(parent, name, position, size));
    // A plain white sprite, so the colour below alone decides the look: black at 55 percent
    // opacity.
    image.sprite.texture = "ui/white";
    image.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    return image;
}

// Builds the canvas that shows a preview's class, level and bonus, and hands the parts that change
// to CharacterPreviewCanvas through its fields. A part left out here would leave its field unset.
CharacterPreviewCanvas& BuildLabel(Engine& engine, Object& preview, const GameAssets& assets)
{
    Canvas& canvas = UiFactory::CreateCanvas(engine, "Label");
    canvas.sortingOrder = kLabelCanvasOrder;
    Object& canvasObject = canvas.GetObject();
    // Hangs the canvas under the preview, so the label is hidden and destroyed along with it.
    canvasObject.SetParent(&preview);
    auto* label = canvasObject.AddComponent<CharacterPreviewCanvas>();
    label->m_assets = &assets;
    // The anchor is the preview's root, not the raised figure.
    label->m_anchor = &preview;

    RectTransform& root = UiFactory::CreateNode(canvasObject, "LabelRoot", kLabelSize);
    // With both anchors in the lower-left corner, the root's position counts from that corner of
    // the canvas.
    root.anchorMin = root.anchorMax = {0.0f, 0.0f};
    label->m_labelRoot = &root;

    // The two rows fill the label's height of 26 exactly. This one, 14 high around y 6, runs from
    // 13 down to -1; the bonus row, 12 high around -7, runs from -1 down to -13.
    Panel(root, "LevelBack", {0.0f, 6.0f}, {60.0f, 14.0f});
    RectTransform& colourNode = Node(root, "ClassColor", {-22.0f, 6.0f}, {13.0f, 13.0f});
    UiImage& colour = AddGraphic<UiImage>(colourNode);
    colour.sprite.texture = "ui/circle";
    label->m_classColorImage = &colour;
    // Child of the colour circle with no offset, so it sits in the middle; 10 within 13 leaves a
    // coloured ring of 1.5.
    UiImage& icon = AddGraphic<UiImage>(Node(colourNode, "ClassIcon", {}, {10.0f, 10.0f}));
    label->m_classImage = &icon;
    Text& level = AddGraphic<Text>(Node(root, "Level", {8.0f, 6.0f}, {42.0f, 14.0f}));
    level.fontSize = 11;
    level.alignment = TextAnchor::MiddleLeft;
    label->m_levelText = &level;

    RectTransform& bonus = Node(root, "Bonus", {0.0f, -7.0f}, {60.0f, 12.0f});
    auto* group = bonus.GetObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // The bonus row starts invisible; whoever holds m_bonusGroup raises its alpha to show it.
    group->SetAlpha(0.0f);
    label->m_bonusGroup = group;
    Panel(bonus, "BonusBack", {}, {60.0f, 12.0f});
    ZembrinImage& bonusIcon =
        AddGraphic<ZembrinImage>(Node(bonus, "BonusIcon", {-22.0f, 0.0f}, {10.0f, 10.0f}));
    bonusIcon.gradientType = ZembrinImage::GradientType::Vertical;
    label->m_bonusIcon = &bonusIcon;
    Text& bonusText = AddGraphic<Text>(Node(bonus, "BonusText", {8.0f, 0.0f}, {42.0f, 12.0f}));
    bonusText.fontSize = 10;
    bonusText.font = "DejaVuSans-Bold";
    bonusText.alignment = TextAnchor::MiddleLeft;
    label->m_bonusText = &bonusText;
    return *label;
}

// Makes a preview that stands on no spot and has no level yet; the caller supplies both, as
// PlaceEnemy does with SetGridSpot and Init. The sprite is passed apart from the id because heroes
// and monsters use different prefixes.
Object* BuildPreview(Engine& engine, Object* parent, const GameAssets& assets, const std::string& id,
                     const std::string& figureSprite)
{
    Object* root = engine.CreateObject(id + "Preview", parent);
    auto* preview = root->AddComponent<CharacterPreview>();
    preview->m_idCharacter = id;

    Object* figure = engine.CreateObject("Figure", root);
    figure->transform().localPosition = {0.0f, kFigureLift, 0.0f};
    auto* sprite = figure->AddComponent<SpriteRenderer>(figureSprite);
    sprite->size = kFigureSize;
    sprite->sortingOrder = kFigureOrder;
    // The figure is a child object, so moving or scaling it leaves the root in place.
    preview->m_previewTransform = figure;
    preview->m_characterPreviewCanvas = &BuildLabel(engine, *root, assets);
    return root;
}

Object* BuildSmoke(Engine& engine, Object* parent)
{
    Object* root = engine.CreateObject("SmokeImpact", parent);
    auto* smoke = root->AddComponent<ParticleSystem>();
    // A single puff: no looping and no steady rate, just one burst of 14 particles at time zero.
    // The longest lifetime equals the duration of 0.6 seconds, so the last particle is gone as the
    // effect ends.
    smoke->looping = false;
    smoke->duration = 0.6f;
    smoke->rateOverTime = 0.0f;
    smoke->bursts = {{0.0f, 14}};
    smoke->startLifetime = {0.35f, 0.6f};
    smoke->startSpeed = {0.5f, 1.3f};
    smoke->startSize = {0.15f, 0.3f};
    smoke->startColor = Color(0.86f, 0.85f, 0.8f, 0.85f);
    // Same colour as the start with zero alpha, so the smoke fades out without changing its tint.
    smoke->endColor = Color(0.86f, 0.85f, 0.8f, 0.0f);
    smoke->shapeAngle = 90.0f;
    smoke->shapeSpread = 75.0f;
    smoke->shapeRadius = 0.3f;
    smoke->sortingOrder = kSmokeOrder;
    return root;
}

} // namespace

// Can be called repeatedly: the tile colours are registered anew with the same values, and the
// icons are skipped once their names are taken.
void GridBuilder::RegisterPlaceholderArt(const GameAssets& assets)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    for (const TileArt& tile : kTileArt)
        registry.RegisterColor(SpriteRegistry::ColoredKind::Tile, TileName(tile.sprite),
                               Color::FromRgb(tile.rgb));
    // The icon is registered under the name the class row asks for, copied from the placeholder
    // keyed by the class description.
    for (const GameAssets::Class& row : assets.classes())
        RegisterPainted(row.classIconOutline, "icon/" + row.classDescription);
    for (const GameAssets::StatsInfo& row : assets.stats())
        RegisterPainted(row.iconOutline, "icon/" + row.name);
}

Object& GridBuilder::BuildSpot(Engine& engine, Grid& grid, bool ally, int index, Vec3 position,
                               const std::string& smokeTemplate)
{
    // Indices restart at 0 on each side, giving AllySpot0 and EnemySpot0, so an id identifies a
    // spot only together with its type.
    Object* object =
        engine.CreateObject((ally ? "AllySpot" : "EnemySpot") + std::to_string(index), &grid.GetObject());
    // Relative to the grid object, so moving the grid moves the whole formation.
    object->transform().localPosition = position;
    auto* spot = object->AddComponent<GridSpot>();
    spot->m_spotID = index;
    spot->m_spotType = ally ? GridSpot::SpotType::Ally : GridSpot::SpotType::Enemy;
    spot->m_smokeTemplate = smokeTemplate;

    // One material for the five tiles of this spot, not shared with other spots.
    const auto tileMaterial = ZembrinSpriteRenderer::CreateMaterial();
    spot->m_normalTile = MakeTile(engine, *object, "NormalTile", kNormalTile, tileMaterial);
    spot->m_atkTile = MakeTile(engine, *object, "AtkTile", kAtkTile, tileMaterial);
    spot->m_defTile = MakeTile(engine, *object, "DefTile", kDefTile, tileMaterial);
    spot->m_critTile = MakeTile(engine, *object, "CritTile", kCritTile, tileMaterial);
    spot->m_manaTile = MakeTile(engine, *object, "ManaTile", kEnergyTile, tileMaterial);

    Object* glowObject = engine.CreateObject("Glow", object);
    auto* glow = glowObject->AddComponent<SpriteRenderer>(kGlowSprite);
    glow->size = kGlowSize;
    glow->sortingOrder = -1;
    // Each spot gets a glow material of its own, so changing the opacity of one glow leaves the
    // others alone. It starts at 0, which is invisible.
    glow->SetSharedMaterial(std::make_shared<Material>(
        "SpotGlow", std::vector<std::pair<std::string, MaterialValue>>{{GridSpot::kOpacity, 0.0f}}));
    spot->m_glowSprite = glow;

    // The touch area matches the tile, not the wider glow.
    object->AddComponent<GridSpotCollider>()->size = kTileSize;
    return *object;
}

Grid& GridBuilder::Build(Engine& engine, const GameAssets& assets, Object* parent)
{
    RegisterPlaceholderArt(assets);
    Grid* grid = nullptr;
    {
        Engine::BuildScope build(engine);
        Object* object = engine.CreateObject("Grid", parent);
        grid = object->AddComponent<Grid>();
        // Read once from the new grid's default spacing; changing the spacing fields afterwards
        // does not move spots already built.
        const FormationLayout layout = grid->layout();
        const std::string& smoke = assets.miscEffects().smokeImpact;
        // List position, spot id and layout index are the same number i on both sides.
        // GameManager::PlaceLevel relies on this order when it matches a level's lists to the
        // spots.
        for (std::int32_t i = 0; i < layout.spotsPerSide; ++i)
            grid->listAllyPos.emplace_back(
                BuildSpot(engine, *grid, true, i, layout.AllySpotPosition(i), smoke)
                    .GetComponent<GridSpot>());
        for (std::int32_t i = 0; i < layout.spotsPerSide; ++i)
            grid->listEnemyPos.emplace_back(
                BuildSpot(engine, *grid, false, i, layout.EnemySpotPosition(i), smoke)
                    .GetComponent<GridSpot>());
    }
    // Kept outside the braces above so that it runs after the build scope has ended, on spots
    // whose tiles and glow are set.
    for (const auto* list : {&grid->listAllyPos, &grid->listEnemyPos})
        for (const Ref<GridSpot>& spot : *list)
            spot->SetNone();
    return *grid;
}

void GridBuilder::RegisterTemplates(Engine& engine, const GameAssets& assets)
{
    RegisterPlaceholderArt(assets);
    TemplateRegistry& templates = engine.templates();
    // The builders below run long after this function returns, so they capture this pointer and a
    // copy of the id instead of references to locals.
    const GameAssets* registry = &assets;
    for (const GameAssets::CharacterAssetsSO& hero : assets.characters())
        if (!hero.characterPreview.empty())
            templates.Register(
                hero.characterPreview,
                [registry, id = hero.name](Engine& built, const nlohmann::json&, Object* parent)
                { return BuildPreview(built, parent, *registry, id, "hero/" + id); });
    // Same builder as for heroes apart from the sprite prefix: an id "x" draws "monster/x" here
    // and "hero/x" above.
    for (const GameAssets::MonsterAssetsSO& monster : assets.monsters())
        if (!monster.monsterPreview.empty())
            templates.Register(
                monster.monsterPreview,
                [registry, id = monster.name](Engine& built, const nlohmann::json&, Object* parent)
                { return BuildPreview(built, parent, *registry, id, "monster/" + id); });
    // The same name goes into each spot's m_smokeTemplate in Build, so the two must come from the
    // same assets. With an empty name no smoke template is registered.
    if (const std::string& smoke = assets.miscEffects().smokeImpact; !smoke.empty())
        templates.Register(smoke, [](Engine& built, const nlohmann::json&, Object* parent)
                           { return BuildSmoke(built, parent); });
}

} // namespace ostrel
