// One spot of the formation grid: its bonus shown as a tile (ally spots only), the hover glow,
// the used flag with its tint, and the preview standing on it. Its collider on layer 9 lets the
// bench cards find the spot under the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ZembrinSpriteRenderer.h"
#include "progression/rules/SpotBonus.h"

#include <cstdint>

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

    std::int32_t m_spotID = 0;
    SpotType m_spotType = SpotType::Ally;
    GridTile m_normalTile, m_atkTile, m_defTile, m_critTile, m_manaTile;
    Ref<SpriteRenderer> m_glowSprite;

    SpotBonus bonusType() const { return m_bonusType; }
    // Shows exactly one tile (none on enemy spots).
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

    void ShowPreview();
    void HidePreview(bool used);
    void PlaySmokeFeedback();

private:
    SpotBonus m_bonusType = SpotBonus::None;
    Ref<ZembrinSpriteRenderer> m_currentGraphic;
    Ref<CharacterPreview> m_characterPreview;
    bool m_isUsed = false;
};

} // namespace ostrel
