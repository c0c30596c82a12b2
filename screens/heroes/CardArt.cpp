#include "screens/heroes/CardArt.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/ZembrinImage.h"
#include "progression/GameAssets.h"
#include "progression/rules/CatalogNames.h"
#include "screens/heroes/CurrencyArt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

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

// A currency's own picture in its colour; a code without one gets a glyph icon.
void RegisterCurrency(const GameAssets::CurrencyAssets& currency)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    if (currency.sprite.empty() || registry.Revision(currency.sprite) != 0)
        return;
    if (std::optional<Image> picture = CurrencyArt::Paint(currency.name, currency.color))
        registry.Register(currency.sprite, std::move(*picture));
    else
        RegisterIcon(currency.sprite, currency.name);
}

// A registry as a walk saw it: its address, and where each list it walks is stored and how long
// it is. A registry read again (even in the same place) stores its lists anew, so it is walked
// again. Addresses are kept as integers, which order strictly where unrelated pointers need not.
using Footprint = std::array<std::pair<std::uintptr_t, std::size_t>, 8>;

std::uintptr_t AddressOf(const void* place)
{
    return reinterpret_cast<std::uintptr_t>(place);
}

Footprint FootprintOf(const GameAssets& assets)
{
    const auto list = [](const auto& rows) { return std::pair(AddressOf(rows.data()), rows.size()); };
    return {std::pair(AddressOf(&assets), std::size_t{0}),
            list(assets.characters()),
            list(assets.classes()),
            list(assets.factions()),
            list(assets.raritys()),
            list(assets.items()),
            list(assets.currencies()),
            list(assets.stats())};
}

} // namespace

void CardArt::RegisterPlaceholderArt(const GameAssets& assets)
{
    // Every card build asks again, so the walk is remembered; like the sprite registry it fills,
    // the record is the process's.
    static std::set<Footprint> walked;
    if (!walked.insert(FootprintOf(assets)).second)
        return;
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
        RegisterCurrency(currency);
    for (const GameAssets::StatsInfo& row : assets.stats())
    {
        RegisterIcon(row.icon, row.name);
        RegisterIcon(row.iconOutline, row.name);
    }
}

std::string CardArt::CurrencySprite(const GameAssets& assets, std::string_view currencyCode)
{
    // Of two entries for one code the later counts, as in the registry's lookups.
    std::string sprite;
    for (const GameAssets::CurrencyAssets& currency : assets.currencies())
        if (currency.name == currencyCode)
            sprite = currency.sprite;
    return sprite;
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
