// Builds the fight display over a fighter and the templates its floating numbers, effect names,
// effect icons, notches and stat-modification icons are made from.
#pragma once

namespace ostrel
{

class ASensibleEntity;
class DamageIndicator;
class EntityCombatUI;
class RectTransform;
class SpecialEffectChestIcon;
class SpecialEffectIndicator;
class StatModifierIndicator;
class Text;

struct EntityCombatUIBuilder
{
    // Display units: bar length and height; the display draws at kDisplayScale of them.
    static constexpr float kBarWidth = 200.0f;
    static constexpr float kBarHeight = 22.0f;
    static constexpr float kDisplayScale = 0.42f;

    // A display on its own canvas under `entity`'s object, following it; it reads the styles and
    // the double-speed flag of the game flow when there is one.
    static EntityCombatUI& Build(ASensibleEntity& entity);

    static DamageIndicator& BuildDamageIndicator(RectTransform& parent);
    static SpecialEffectIndicator& BuildSpecialEffectIndicator(RectTransform& parent);
    static SpecialEffectChestIcon& BuildChestIcon(RectTransform& parent);
    static StatModifierIndicator& BuildStatModifier(RectTransform& parent);
    static Text& BuildStatModifText(RectTransform& parent);
    // A notch kNotchHeight tall on the bar's left edge.
    static RectTransform& BuildNotch(RectTransform& parent);
};

} // namespace ostrel
