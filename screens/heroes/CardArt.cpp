#include "screens/heroes/CardArt.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/ZembrinImage.h"
#include "progression/GameAssets.h"
#include "progression/rules/CatalogNames.h"

namespace ostrel
{

namespace
{

constexpr float kFrameWidth = 4.0f;

// Registers a copy of the placeholder `painted` under `name`, unless `name` has a picture.
void RegisterPainted(const std::string& name, const std::string& painted)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    if (name.empty() || registry.Revision(name) != 0)
        return;
    if (const Image* image = registry.Find(painted))
        registry.Register(name, *image);
}

void RegisterIcon(const std::string& name, const std::string& label)
{
    RegisterPainted(name, "icon/" + label);
}

} // namespace

void CardArt::RegisterPlaceholderArt(const GameAssets& assets)
{
    for (const GameAssets::CharacterAssetsSO& hero : assets.characters())
        for (const std::string* sprite :
             {&hero.characterSprite, &hero.characterPreviewSprite, &hero.characterPortraitSprite})
            RegisterPainted(*sprite, "hero/" + hero.name);
    for (const GameAssets::Class& row : assets.classes())
    {
        const std::string label(CatalogNames::kClasses.Name(row.classType));
        RegisterIcon(row.classIconSprite, label);
        RegisterIcon(row.goldenClassIconSprite, label);
    }
    for (const GameAssets::Faction& row : assets.factions())
        RegisterIcon(row.factionIconSprite, row.factionDescription);
    for (const GameAssets::Rarity& row : assets.raritys())
        RegisterIcon(row.rarityDiamondSprite, std::string(CatalogNames::kRarities.Name(row.rarityType)));
    for (const GameAssets::ItemAssets& item : assets.items())
        RegisterIcon(item.sprite, item.name);
    for (const GameAssets::CurrencyAssets& currency : assets.currencies())
        RegisterIcon(currency.sprite, currency.name);
    for (const GameAssets::StatsInfo& row : assets.stats())
    {
        RegisterIcon(row.icon, row.name);
        RegisterIcon(row.iconOutline, row.name);
    }
}

ZembrinImage& CardArt::AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 position,
                                const std::string& sprite, Color color)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    node.anchoredPosition = position;
    auto* image = node.GetObject().AddComponent<ZembrinImage>();
    image->sprite.texture = sprite;
    image->preserveAspect = !sprite.empty();
    image->color = color;
    return *image;
}

Text& CardArt::AddText(Object& parent, const std::string& name, Vec2 size, Vec2 position, int fontSize,
                       Color color)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    node.anchoredPosition = position;
    auto* text = node.GetObject().AddComponent<Text>();
    UiTheme::Apply(*text, {fontSize, color});
    return *text;
}

ZembrinImage& CardArt::AddFrame(Object& card, Vec2 size)
{
    ZembrinImage& frame = AddImage(card, "Frame", size, {}, "");
    AddImage(card, "Inside", size - Vec2{2.0f * kFrameWidth, 2.0f * kFrameWidth}, {}, "", kCardInside)
        .raycastTarget = false;
    return frame;
}

} // namespace ostrel
