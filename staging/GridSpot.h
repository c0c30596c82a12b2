// One spot of the formation grid: its bonus shown as a tile (ally spots only), the hover glow,
// the used flag with its tint, and the preview standing on it. Its collider on layer 9 lets the
// bench cards find the spot under the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "framework/ZembrinSpriteRenderer.h"
#include "progression/rules/SpotBonus.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class CharacterPreview;

class GridSpot : public Component
{
public:
    enum class SpotType : std::int32_t
    {
        Ally = 0,
        Enemy = 1,
    };

    struct GridTile
    {
        Ref<Object> tileGO;
        Ref<ZembrinSpriteRenderer> renderer;
    };

    // Hover brightness, the tile's brightness on a used spot, and the tween lengths (seconds).
    static constexpr float kHoverValue = 1.6f;
    static constexpr float kUsedValue = 0.85f;
    static constexpr float kUsedHue = 0.55f;
    static constexpr float kHoverDuration = 0.3f;
    static constexpr float kUsedHueDuration = 0.5f;
    static constexpr float kFreedHueDuration = 0.25f;
    static constexpr const char* kOpacity = "_Opacity";

    std::int32_t m_spotID = 0;
    SpotType m_spotType = SpotType::Ally;
    GridTile m_normalTile, m_atkTile, m_defTile, m_critTile, m_manaTile;
    // Its material must declare "_Opacity"; the spot keeps its own copy of it.
    Ref<SpriteRenderer> m_glowSprite;
    // The particle template played where a preview lands (the asset registry's smoke impact).
    std::string m_smokeTemplate;

    SpotBonus bonusType() const { return m_bonusType; }
    // Shows exactly one tile (none on enemy spots). A value outside the enum counts as None.
    void SetBonusType(SpotBonus bonus);
    void SetATK() { SetBonusType(SpotBonus::ATK); }
    void SetDEF() { SetBonusType(SpotBonus::DEF); }
    void SetCRIT() { SetBonusType(SpotBonus::CRIT); }
    void SetMANA() { SetBonusType(SpotBonus::ENERGY); }
    void SetNone() { SetBonusType(SpotBonus::None); }

    CharacterPreview* characterPreview() const { return m_characterPreview.Get(); }
    void SetCharacterPreview(CharacterPreview* preview);
    bool isUsed() const { return m_isUsed; }
    // Changes the grid's counts and the tile's tint; nothing when unchanged.
    void SetIsUsed(bool used);

    // The hover highlight: glow on at once, tile brightening over 0.3 s.
    void ShowPreview();
    // The end of the hover: glow and brightness back over 0.3 s, to the used brightness when
    // `used`, else to 1.
    void HidePreview(bool used);
    // The smoke effect at the spot, as its child, in place of the spot's previous one (so a spot
    // keeps at most one); a missing template only logs a warning.
    void PlaySmokeFeedback();

    // The tile sprite shown now (nullptr on enemy spots and before a bonus was set).
    ZembrinSpriteRenderer* currentGraphic() const { return m_currentGraphic.Get(); }
    // The glow's "_Opacity" (0 without a glow).
    float glowOpacity() const;
    // The spot's world position in the x-y plane.
    Vec2 position() const;

protected:
    void OnCreated() override;

private:
    const GridTile& TileOf(SpotBonus bonus) const;
    // Stops the glow's and the tile's own tweens; the free-standing brightness tweens go on.
    void StopHighlightTweens();
    // A value tween of the shown tile's brightness that nothing stops but its end or the tile's
    // destruction: two of them may overlap, and the later one to finish writes last.
    void TweenBrightness(float to, float duration);
    void SetGlowOpacity(float opacity);

    SpotBonus m_bonusType = SpotBonus::None;
    Ref<ZembrinSpriteRenderer> m_currentGraphic;
    Ref<CharacterPreview> m_characterPreview;
    Ref<Object> m_smoke;
    bool m_isUsed = false;
};

} // namespace ostrel
