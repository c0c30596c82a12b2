/*
 * Builds the world-side parts of a hero tab: an inactive preview root with a raised, enlarged
 * stand below it, and fallback pictures for spells. HeroTabLook later switches the root on and off
 * and places effects at the stand.
 */
#include "screens/heroes/HeroTabStand.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "progression/GameAssets.h"
#include "staging/CharacterModel.h"
#include "staging/HeroPreview.h"

namespace ostrel
{

namespace
{

// World units: where the model stands under the menu camera, and how much larger it is shown
// than on the grid.
constexpr Vec3 kStandPosition{0.0f, 0.26f, 0.0f};
constexpr float kStandScale = 1.5f;

} // namespace

HeroPreview& HeroTabStand::Build(Engine& engine, const GameAssets& assets, const std::string& name)
{
    Object* root = engine.CreateObject(name);
    auto* preview = root->AddComponent<HeroPreview>();
    preview->m_assets = &assets;
    // A separate child carries the offset and scale, so the root stays untransformed.
    Object* stand = engine.CreateObject("Stand", root);
    stand->transform().localPosition = kStandPosition;
    stand->transform().localScale = Vec3::One() * kStandScale;
    preview->m_characterTFM = stand;
    root->SetActive(false);
    return *preview;
}

void HeroTabStand::RegisterSpellArt(const GameAssets& assets)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    // A sprite "abc" without a picture takes the one found as "icon/abc". Registered names are
    // skipped, so repeated calls are harmless; a name with no icon stays without a picture.
    for (const GameAssets::CharacterAssetsSO& hero : assets.characters())
        for (const std::string* sprite : {&hero.spellSprite, &hero.passiveSprite})
            if (!sprite->empty() && registry.Revision(*sprite) == 0)
                if (const Image* painted = registry.Find("icon/" + *sprite))
                    registry.Register(*sprite, *painted);
}

} // namespace ostrel
