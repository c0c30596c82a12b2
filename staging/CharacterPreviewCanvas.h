// The label over a preview on the formation grid: the level, the class icon on its class colour
// and, on a spot with a bonus, the bonus badge. A small UI canvas that follows the figure on the
// main camera's picture.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ZembrinImage.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class GameAssets;
class GridSpot;

class CharacterPreviewCanvas : public Component
{
public:
    Ref<Text> m_levelText;
    Ref<UiImage> m_classImage;
    Ref<UiImage> m_classColorImage;
    // Its opacity shows (1) or hides (0) the bonus badge.
    Ref<CanvasGroup> m_bonusGroup;
    Ref<ZembrinImage> m_bonusIcon;
    Ref<Text> m_bonusText;
    // The label's box, kept over `m_anchor` on the main camera's picture each frame.
    Ref<RectTransform> m_labelRoot;
    Ref<Object> m_anchor;
    // World offset from the anchor to the label's centre.
    Vec2 m_worldOffset{0.0f, -0.42f};
    // Not owned; must outlive the label. Without it the class row and the badge stay empty.
    const GameAssets* m_assets = nullptr;

    // "Lvl <b>level</b>" and the class of the hero (or monster) `idCharacter`; an id without
    // assets keeps the class images as they are.
    void Setup(const std::string& idCharacter, bool isEnemy, std::int32_t level);
    // The badge of the spot's bonus (its stat row's icon, colours and short name, upper-cased,
    // with "+"); a spot without bonus hides it.
    void ShowBonusGroup(const GridSpot& spot);
    void ClearBonusGroup();

    // The top and bottom colours of the badge text's vertical gradient.
    Color bonusTextTopColor() const { return m_bonusTextTop; }
    Color bonusTextBottomColor() const { return m_bonusTextBottom; }

protected:
    void OnLateFrame() override;

private:
    Color m_bonusTextTop = Color::White();
    Color m_bonusTextBottom = Color::White();
};

} // namespace ostrel
