/*
 * Keeps one spot's bonus tile, glow, used tint and smoke in step with its state. SetBonusType
 * picks the tile and stores its renderer in m_currentGraphic, which SetIsUsed and the hover
 * methods then tint or brighten, so the bonus has to be set before they have a tile to act on.
 * SetIsUsed also reports to the Grid instance when there is one. The hover pair first stops
 * running highlight tweens, then starts from the current look.
 */
#include "staging/GridSpot.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "staging/CharacterPreview.h"
#include "staging/Grid.h"

namespace ostrel
{

namespace
{

// A range test, so it relies on None and ENERGY being the lowest and highest values. A bonus
// numbered above ENERGY is turned into None until this bound is moved.
bool IsKnownBonus(SpotBonus bonus)
{
    const auto value = static_cast<std::int32_t>(bonus);
    return value >= static_cast<std::int32_t>(SpotBonus::None) &&
           value <= static_cast<std::int32_t>(SpotBonus::ENERGY);
}

} // namespace

void GridSpot::OnCreated()
{
    // Has an effect only if m_glowSprite is already assigned, since SetGlowOpacity skips a missing
    // glow.
    SetGlowOpacity(0.0f);
}

const GridSpot::GridTile& GridSpot::TileOf(SpotBonus bonus) const
{
    switch (bonus)
    {
    case SpotBonus::ATK:
        return m_atkTile;
    case SpotBonus::DEF:
        return m_defTile;
    case SpotBonus::CRIT:
        return m_critTile;
    case SpotBonus::ENERGY:
        return m_manaTile;
    case SpotBonus::None:
        break;
    }
    return m_normalTile;
}

void GridSpot::SetBonusType(SpotBonus bonus)
{
    // Title data may carry any number; an unknown one must neither show nor grant a bonus.
    m_bonusType = IsKnownBonus(bonus) ? bonus : SpotBonus::None;
    const GridTile& shown = TileOf(m_bonusType);
    // Tiles are compared by address, which works because TileOf returns a reference to the member
    // itself; a copy would match none of them and hide all five.
    for (const GridTile* tile : {&m_normalTile, &m_atkTile, &m_defTile, &m_critTile, &m_manaTile})
        if (Object* tileObject = tile->tileGO.Get())
            tileObject->SetActive(tile == &shown && m_spotType == SpotType::Ally);
    m_currentGraphic = shown.renderer;
}

void GridSpot::SetCharacterPreview(CharacterPreview* preview)
{
    m_characterPreview = preview;
}

void GridSpot::SetIsUsed(bool used)
{
    // Without this check, marking a used spot as used again would add it to the grid's count
    // twice.
    if (used == m_isUsed)
        return;
    m_isUsed = used;
    Grid* grid = Grid::Instance();
    const std::int32_t change = used ? 1 : -1;
    if (m_spotType == SpotType::Enemy)
    {
        if (grid)
            grid->numEnemy += change;
        return;
    }
    if (grid)
        grid->SetNumAlly(grid->numAlly() + change);
    ZembrinSpriteRenderer* tile = m_currentGraphic.Get();
    if (!tile)
        return;
    // The brightness jumps at once while the hue blends: to 0.55 over 0.5 s when taken, back to 0
    // over 0.25 s when freed.
    tile->SetValue(used ? kUsedValue : 1.0f);
    tile->BlendHue(used ? kUsedHue : 0.0f, used ? kUsedHueDuration : kFreedHueDuration, Ease::OutSine);
}

void GridSpot::StopHighlightTweens()
{
    TweenManager& tweens = GetEngine().tweens();
    // The glow's fade is registered under its material, so the same material is the key to kill
    // it.
    if (SpriteRenderer* glow = m_glowSprite.Get(); glow && glow->sharedMaterial())
        tweens.KillAll(&glow->material());
    if (ZembrinSpriteRenderer* tile = m_currentGraphic.Get())
        tweens.KillAll(tile);
}

void GridSpot::TweenBrightness(float to, float duration)
{
    ZembrinSpriteRenderer* tile = m_currentGraphic.Get();
    if (!tile)
        return;
    // No target is handed to this tween, unlike the glow fade in HidePreview, which is why KillAll
    // on the tile does not reach it.
    Ref<ZembrinSpriteRenderer> target = tile;
    GetEngine()
        .tweens()
        .To([target] { return target->value; }, [target](float value) { target->SetValue(value); }, to,
            duration)
        .SetEase(Ease::OutSine)
        .LinkTo(tile->handleId());
}

void GridSpot::SetGlowOpacity(float opacity)
{
    SpriteRenderer* glow = m_glowSprite.Get();
    if (glow && glow->sharedMaterial())
        glow->material().SetFloat(kOpacity, opacity);
}

float GridSpot::glowOpacity() const
{
    SpriteRenderer* glow = m_glowSprite.Get();
    return glow ? glow->Opacity() : 0.0f;
}

void GridSpot::ShowPreview()
{
    // Must come first: a fade-out left running from HidePreview would pull the opacity down again
    // after it is set to 1.
    StopHighlightTweens();
    SetGlowOpacity(1.0f);
    TweenBrightness(kHoverValue, kHoverDuration);
}

void GridSpot::HidePreview(bool used)
{
    StopHighlightTweens();
    SpriteRenderer* glow = m_glowSprite.Get();
    if (glow && glow->sharedMaterial())
    {
        // The material is read through its renderer at each step: a renderer given another shared
        // material drops the copy this tween started on.
        Ref<SpriteRenderer> renderer = glow;
        GetEngine()
            .tweens()
            .To([renderer] { return renderer->material().GetFloat(kOpacity).value_or(0.0f); },
                [renderer](float opacity) { renderer->material().SetFloat(kOpacity, opacity); }, 0.0f,
                kHoverDuration, &glow->material())
            .SetEase(Ease::OutSine)
            .LinkTo(glow->handleId());
    }
    // From a full hover, a used spot goes from 1.6 to 0.85 and a free one from 1.6 to 1.
    TweenBrightness(used ? kUsedValue : 1.0f, kHoverDuration);
}

void GridSpot::PlaySmokeFeedback()
{
    Engine& engine = GetEngine();
    if (m_smokeTemplate.empty() || !engine.templates().Has(m_smokeTemplate))
    {
        Log::Warning("GridSpot - no smoke template \"" + m_smokeTemplate + "\"");
        return;
    }
    // The old effect is destroyed before m_smoke is overwritten, as that handle is how the spot
    // reaches it.
    engine.Destroy(m_smoke.Get());
    m_smoke = engine.Instantiate(m_smokeTemplate, GetTransform().GetPosition(), 0.0f, &GetObject());
}

Vec2 GridSpot::position() const
{
    return GetTransform().GetPosition().xy();
}

} // namespace ostrel
