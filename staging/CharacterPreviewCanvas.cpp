/*
 * Turns a character id, a level and a spot's bonus into label contents looked up in GameAssets,
 * and keeps the label placed over its anchor. CharacterPreview calls Setup from Init and refreshes
 * the badge whenever its spot changes; OnLateFrame does the positioning on its own. Widgets are
 * optional references, so a label lacking one still fills the others.
 */
#include "staging/CharacterPreviewCanvas.h"

#include "engine/core/Object.h"
#include "engine/locale/Culture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "progression/GameAssets.h"
#include "staging/GridSpot.h"

#include <optional>

namespace ostrel
{

namespace
{

// Heroes are looked up first, so an id present in both tables takes the hero's class.
std::optional<ClassType> ClassOf(const GameAssets& assets, const std::string& id)
{
    if (const auto* hero = assets.TryGetCharacterAssets(id))
        return hero->classType;
    if (const auto* monster = assets.TryGetMonsterAssets(id))
        return monster->classType;
    return std::nullopt;
}

// No value means there is no badge to draw, which ShowBonusGroup answers by hiding the group.
std::optional<GameAssets::StatRow> StatRowOf(SpotBonus bonus)
{
    switch (bonus)
    {
    case SpotBonus::ATK:
        return GameAssets::StatRow::cumulativeStrength;
    case SpotBonus::DEF:
        return GameAssets::StatRow::defense;
    case SpotBonus::CRIT:
        return GameAssets::StatRow::critChance;
    case SpotBonus::ENERGY:
        return GameAssets::StatRow::energy;
    case SpotBonus::None:
        break;
    }
    return std::nullopt;
}

} // namespace

void CharacterPreviewCanvas::Setup(const std::string& idCharacter, bool isEnemy, std::int32_t level)
{
    (void)isEnemy;
    if (Text* text = m_levelText.Get())
        text->SetText("Lvl <b>" + std::to_string(level) + "</b>");
    if (!m_assets)
        return;
    const std::optional<ClassType> classType = ClassOf(*m_assets, idCharacter);
    // All has no class row to show here, so it is treated like an unknown id; the level text has
    // already been written by this point.
    if (!classType || *classType == ClassType::All)
        return;
    const GameAssets::Class& row = m_assets->GetClass(*classType);
    if (UiImage* icon = m_classImage.Get())
        icon->sprite.texture = row.classIconOutline;
    if (UiImage* colour = m_classColorImage.Get())
        colour->color = row.classColor;
}

void CharacterPreviewCanvas::ShowBonusGroup(const GridSpot& spot)
{
    const std::optional<GameAssets::StatRow> rowIndex = StatRowOf(spot.bonusType());
    if (!rowIndex || !m_assets)
    {
        ClearBonusGroup();
        return;
    }
    if (CanvasGroup* group = m_bonusGroup.Get())
        group->SetAlpha(1.0f);
    const GameAssets::StatsInfo& row = m_assets->GetStatsInfo(*rowIndex);
    // The table promises two keys; a short gradient falls back to the row's own colour.
    const Color first = row.gradientColor.size() >= 2 ? row.gradientColor[0].color : row.color;
    const Color second = row.gradientColor.size() >= 2 ? row.gradientColor[1].color : row.color;
    if (ZembrinImage* icon = m_bonusIcon.Get())
    {
        icon->sprite.texture = row.iconOutline;
        icon->color = second;
        icon->gradientColor = first;
    }
    // Stored even when there is no text widget, so the colour getters still report the badge last
    // shown. Gradient key 1 is the top colour and key 0 the bottom.
    m_bonusTextTop = second;
    m_bonusTextBottom = first;
    if (Text* text = m_bonusText.Get())
    {
        // Translation comes first because the lookup needs the unchanged key; upper-casing then
        // follows the current culture. A translated "Def" would read "DEF+".
        text->SetText(ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate(row.shortName)) +
                      "+");
        // Our text draws in one colour: the gradient's top one, the brighter key.
        text->color = second;
    }
}

void CharacterPreviewCanvas::ClearBonusGroup()
{
    // Only the opacity changes; the old icon, text and colours remain until the next bonus
    // overwrites them.
    if (CanvasGroup* group = m_bonusGroup.Get())
        group->SetAlpha(0.0f);
}

void CharacterPreviewCanvas::OnLateFrame()
{
    RectTransform* label = m_labelRoot.Get();
    Object* anchor = m_anchor.Get();
    const Camera* camera = Camera::main();
    // With any of the three gone, the label stays where it was last placed.
    if (!label || !anchor || !camera)
        return;
    const Vec2 screen = camera->WorldToScreen(anchor->transform().GetPosition() + Vec3(m_worldOffset));
    const Canvas* canvas = label->GetObject().GetComponentInParent<Canvas>();
    // The height must match the units the label is laid out in, with the camera's viewport as
    // fallback when no canvas is found. At a reference height of 1920, a screen y of 500 becomes
    // 1420.
    const float height = canvas ? canvas->referenceSize.y : camera->viewportSize.y;
    // Canvas units run up from the bottom edge; the camera's picture runs down from the top.
    label->anchoredPosition = {screen.x, height - screen.y};
}

} // namespace ostrel
