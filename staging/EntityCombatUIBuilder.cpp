/*
 * Builds a fighter's display as a tree of nodes and hands its pieces to the fields of
 * EntityCombatUI. Build makes the canvas and root, calls BuildBars, then adds empty containers for
 * icons, names and numbers. The other public functions each make one short-lived piece under a
 * parent the caller picks. The file-local helpers do the repeated work of placing, painting and
 * grouping. Creation order matters throughout, since later siblings draw over earlier ones.
 * Nothing here reacts to the fight: the display does that once its Init has run.
 */
#include "staging/EntityCombatUIBuilder.h"

#include "combat/ASensibleEntity.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/ZembrinImage.h"
#include "staging/DamageIndicator.h"
#include "staging/EntityCombatUI.h"
#include "staging/GameManager.h"
#include "staging/SpecialEffectChestIcon.h"
#include "staging/SpecialEffectIndicator.h"
#include "staging/StatModifierIndicator.h"

namespace ostrel
{

namespace
{

// The displays sit under the screens' own canvases, as the grid's labels do.
constexpr int kDisplayCanvasOrder = -1;
// Sizes and positions here are canvas units before the root's kDisplayScale, so all pieces grow
// and shrink together.
constexpr float kEnergyHeight = 9.0f;
constexpr float kTimerHeight = 5.0f;
constexpr int kNumberFontSize = 44;
constexpr int kNameFontSize = 30;
constexpr Vec2 kOutlineOffset{3.0f, -3.0f};
constexpr const char* kBoldFont = "DejaVuSans-Bold";

// Keeps the anchors the factory gives; callers that need others set them on the returned node,
// which changes the point its position is measured from.
RectTransform& Node(RectTransform& parent, const char* name, Vec2 position, Vec2 size)
{
    RectTransform& node = UiFactory::CreateNode(parent.GetObject(), name, size);
    node.anchoredPosition = position;
    return node;
}

// A node growing from its left end, which stands at the bar's left end.
RectTransform& LeftNode(RectTransform& parent, const char* name, float y, Vec2 size)
{
    RectTransform& node = Node(parent, name, {-EntityCombatUIBuilder::kBarWidth * 0.5f, y}, size);
    // Scaling acts about the pivot, so a bar at x scale 0.25 covers its left quarter. With a
    // centred pivot it would shrink from both ends.
    node.pivot = {0.0f, 0.5f};
    return node;
}

// The texture is set by name and pointer hits are turned off, so a display standing over the field
// does not catch clicks meant for what lies beneath.
template <typename T = UiImage>
T& Paint(RectTransform& node, Color color, const char* sprite = "ui/white")
{
    T* image = node.GetObject().AddComponent<T>();
    image->sprite.texture = sprite;
    image->color = color;
    image->raycastTarget = false;
    return *image;
}

CanvasGroup& Group(RectTransform& node, float alpha = 1.0f)
{
    auto* group = node.GetObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->SetAlpha(alpha);
    return *group;
}

Text& Words(RectTransform& node, int fontSize, Color color = Color::White())
{
    auto* text = node.GetObject().AddComponent<Text>();
    text->font = kBoldFont;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    return *text;
}

// The outline pass behind, then the words.
std::pair<Text*, Text*> OutlinedWords(RectTransform& node, Vec2 size, int fontSize)
{
    Text& outline =
        Words(Node(node, "Outline", kOutlineOffset, size), fontSize, Color(0.0f, 0.0f, 0.0f, 1.0f));
    Text& words = Words(Node(node, "Text", {}, size), fontSize);
    // The words come first in the pair although they are created second; callers unpack in that
    // order. Nothing links the two texts, so a new string has to be written to both or the outline
    // shows the old one.
    return {&words, &outline};
}

// The timer bars are Filled images, unlike the health, shield and energy bars, which are plain
// images shown by x scale.
UiImage& FilledBar(RectTransform& parent, const char* name, float y, Color color)
{
    UiImage& bar = Paint(LeftNode(parent, name, y, {EntityCombatUIBuilder::kBarWidth, kTimerHeight}), color);
    bar.type = UiImage::Type::Filled;
    return bar;
}

void BuildBars(EntityCombatUI& display, RectTransform& root)
{
    const float width = EntityCombatUIBuilder::kBarWidth;
    const float height = EntityCombatUIBuilder::kBarHeight;
    // Made first so it lies behind everything. It reaches 10 units past the bar on each side and
    // the dark back 3, which leaves a 7 unit rim once its alpha rises from 0.
    RectTransform& glow = Node(root, "SpellCastGlow", {}, {width + 20.0f, height + 20.0f});
    Paint(glow, Color::FromRgb(0xFFE066, 0.85f), "ui/rounded");
    display.m_spellCastGlow = &Group(glow, 0.0f);
    Paint(Node(root, "BarBack", {}, {width + 6.0f, height + 6.0f}), Color(0.05f, 0.05f, 0.08f, 0.85f));

    // These three share a left edge and are stacked feedback, shield, health. At scales 0.9, 0.7
    // and 0.5 health covers the first half, shield shows from 0.5 to 0.7 and feedback from 0.7 to
    // 0.9. Creating them in another order would hide the shorter ones.
    display.m_healthBarFeedback = &Paint(LeftNode(root, "Feedback", 0.0f, {width, height}), Color::White());
    display.m_shieldBar = &Paint(LeftNode(root, "Shield", 0.0f, {width, height}), Color::FromRgb(0xE8EEF5));
    RectTransform& health = LeftNode(root, "Health", 0.0f, {width, height});
    display.m_healthBar = &Paint(health, Color::FromRgb(0x43B649));
    RectTransform& gradient = Node(health, "Gradient", {0.0f, height * 0.25f}, {width, height * 0.5f});
    gradient.anchorMin = {0.0f, 0.5f};
    gradient.anchorMax = {1.0f, 0.5f};
    // With anchors stretched across the parent, sizeDelta.x is added to the parent's width. Left
    // at the bar's width it would make the gradient twice as wide as the bar. As a child of the
    // health bar it also follows that bar's scale.
    gradient.sizeDelta.x = 0.0f;
    display.m_healthBarGradient = &Paint(gradient, Color::FromRgb(0x8BE38F));
    display.m_damageFeedbackColor = Color::FromRgb(0xFFF1C2);
    display.m_healingFeedbackColor = Color::FromRgb(0xA8F5AC);
    display.m_enemyHPBarColor = Color::FromRgb(0xD63C35);
    display.m_enemyHPBarGradiantColor = Color::FromRgb(0xF2837B);

    RectTransform& notches = LeftNode(root, "Notches", 0.0f, {width, height});
    // Clips the notches that fall outside the group, whose width the display changes.
    notches.GetObject().AddComponent<RectMask>();
    display.m_notchGroup = &notches;

    // Leaves 4 units between the two fills: were the health bar 20 high, its bottom would be at
    // -10, the energy centre at -18.5 and its top at -14.
    const float energyY = -(height + kEnergyHeight) * 0.5f - 4.0f;
    RectTransform& energy = Node(root, "Energy", {0.0f, energyY}, {width + 6.0f, kEnergyHeight + 4.0f});
    Paint(energy, Color(0.05f, 0.05f, 0.08f, 0.85f));
    display.m_energyGroup = &Group(energy);
    display.m_energyBar =
        &Paint(LeftNode(energy, "EnergyBar", 0.0f, {width, kEnergyHeight}), Color::FromRgb(0x3FC9FF));

    // The energy back is 13 high and this group 15, so 6.5 + 7.5 = 14 makes them touch without
    // overlapping. The three bars at 5, 0 and -5 fill the group exactly.
    RectTransform& timers = Node(root, "Timers", {0.0f, energyY - 14.0f}, {width, 3.0f * kTimerHeight});
    display.m_timerGroup = &Group(timers);
    display.m_attackCooldownBar =
        &FilledBar(timers, "AttackCooldown", kTimerHeight, Color::FromRgb(0xF0F0F0));
    display.m_attackCastTimeBar = &FilledBar(timers, "AttackCastTime", 0.0f, Color::FromRgb(0xFF9A3D));
    display.m_spellCastTimeBar = &FilledBar(timers, "SpellCastTime", -kTimerHeight, Color::FromRgb(0xB46CFF));

    // Spans 5 to 35 units past the bar's right end; the stat modifiers' box starts at 37, so
    // moving either one needs a look at the other.
    RectTransform& fx = Node(root, "SpellCastFx", {width * 0.5f + 20.0f, 0.0f}, {30.0f, 30.0f});
    Paint(fx, Color::FromRgb(0xFFE066), "ui/rounded");
    display.m_spellCastFx = &Group(fx, 0.0f);
    display.m_spellCast = &Words(Node(root, "SpellCast", {0.0f, 40.0f}, {width, 30.0f}), kNameFontSize);
}

} // namespace

// Returns a display that is wired but not yet listening: Init subscribes it to the entity's events
// and sets its bars.
EntityCombatUI& EntityCombatUIBuilder::Build(ASensibleEntity& entity)
{
    Engine& engine = entity.GetEngine();
    Engine::BuildScope build(engine);
    Canvas& canvas = UiFactory::CreateCanvas(engine, "CombatUi");
    canvas.sortingOrder = kDisplayCanvasOrder;
    Object& canvasObject = canvas.GetObject();
    // Hanging the canvas under the fighter's object ties their lifetimes, which the display relies
    // on because it never unsubscribes.
    canvasObject.SetParent(&entity.GetObject());
    auto* display = canvasObject.AddComponent<EntityCombatUI>();
    display->m_anchor = &entity.GetObject();
    // Without a manager both pointers keep their null default, which the display accepts.
    if (const GameManager* flow = GameManager::Instance())
    {
        display->m_assets = flow->m_assets;
        display->m_datas = flow->m_datas;
    }

    RectTransform& root = UiFactory::CreateNode(canvasObject, "Display", {kBarWidth, kBarHeight});
    // Anchored to the canvas's lower left corner, so the root's position is measured from there
    // and not from the centre.
    root.anchorMin = root.anchorMax = {0.0f, 0.0f};
    root.SetLocalScale({kDisplayScale, kDisplayScale});
    display->m_displayRoot = &root;
    display->m_entityCombatUiGroup = &Group(root);
    BuildBars(*display, root);
    display->m_ccIconContainer =
        &Node(root, "EffectIcons", {-kBarWidth * 0.5f + 14.0f, 36.0f}, {30.0f, 30.0f});
    display->m_statsModifierContainer =
        &Node(root, "StatModifiers", {kBarWidth * 0.5f + 52.0f, 0.0f}, {30.0f, 30.0f});
    display->m_statsModificationGroup = &Node(root, "StatModifications", {}, {kBarWidth, 40.0f});
    display->m_ccContainer = &Node(root, "EffectNames", {0.0f, 100.0f}, {kBarWidth, 40.0f});
    display->m_indicatorContainer = &Node(root, "Numbers", {0.0f, 60.0f}, {kBarWidth, 40.0f});
    return *display;
}

// Only builds the number; putting it in the display's list is a separate step for the caller.
DamageIndicator& EntityCombatUIBuilder::BuildDamageIndicator(RectTransform& parent)
{
    Engine::BuildScope build(parent.GetEngine());
    const Vec2 size{300.0f, 60.0f};
    RectTransform& node = Node(parent, "DamageIndicator", {}, size);
    auto* indicator = node.GetObject().AddComponent<DamageIndicator>();
    indicator->m_group = &Group(node);
    auto& icon = Paint<ZembrinImage>(Node(node, "Icon", {-110.0f, 0.0f}, {44.0f, 44.0f}), Color::White());
    // Starts inactive because it still has the plain white texture and would show as a white
    // square. Give it a sprite before switching it on.
    icon.GetObject().SetActive(false);
    indicator->m_icon = &icon;
    const auto [words, outline] = OutlinedWords(node, size, kNumberFontSize);
    indicator->m_damageText = words;
    indicator->m_outlineText = outline;
    return *indicator;
}

SpecialEffectIndicator& EntityCombatUIBuilder::BuildSpecialEffectIndicator(RectTransform& parent)
{
    Engine::BuildScope build(parent.GetEngine());
    const Vec2 size{260.0f, 44.0f};
    RectTransform& node = Node(parent, "SpecialEffectIndicator", {}, size);
    auto* indicator = node.GetObject().AddComponent<SpecialEffectIndicator>();
    indicator->m_group = &Group(node);
    const auto [words, outline] = OutlinedWords(node, size, kNameFontSize);
    indicator->m_nameText = words;
    indicator->m_outlineText = outline;
    return *indicator;
}

// The glow is made before the icon and is 40 wide against 28, so a 6 unit ring shows around it.
SpecialEffectChestIcon& EntityCombatUIBuilder::BuildChestIcon(RectTransform& parent)
{
    Engine::BuildScope build(parent.GetEngine());
    RectTransform& node = Node(parent, "SpecialEffectChestIcon", {}, {30.0f, 30.0f});
    auto* icon = node.GetObject().AddComponent<SpecialEffectChestIcon>();
    icon->m_glow =
        &Paint(Node(node, "Glow", {}, {40.0f, 40.0f}), Color(1.0f, 1.0f, 1.0f, 0.5f), "ui/rounded");
    icon->m_icon = &Paint<ZembrinImage>(Node(node, "Icon", {}, {28.0f, 28.0f}), Color::White(), "ui/circle");
    return *icon;
}

// The coloured fill lies behind the smaller symbol and fills vertically, so the level stays
// readable in the 4 units left around the symbol.
StatModifierIndicator& EntityCombatUIBuilder::BuildStatModifier(RectTransform& parent)
{
    Engine::BuildScope build(parent.GetEngine());
    RectTransform& node = Node(parent, "StatModifierIndicator", {}, {28.0f, 28.0f});
    auto* indicator = node.GetObject().AddComponent<StatModifierIndicator>();
    UiImage& fill = Paint(Node(node, "Fill", {}, {28.0f, 28.0f}), Color::White());
    fill.type = UiImage::Type::Filled;
    fill.fillMethod = UiImage::FillMethod::Vertical;
    indicator->m_fill = &fill;
    indicator->m_indicator = &Paint(Node(node, "Indicator", {}, {20.0f, 20.0f}), Color::White(), "ui/circle");
    return *indicator;
}

// Plain words without an outline pass, 50 units above the parent's anchor point; the caller gets
// the Text itself and sets its string.
Text& EntityCombatUIBuilder::BuildStatModifText(RectTransform& parent)
{
    return Words(Node(parent, "StatModifText", {0.0f, 50.0f}, {300.0f, 36.0f}), kNameFontSize);
}

// Anchored to the middle of the parent's left edge, so a notch placed at x 50 stays 50 units from
// that edge when the group's width changes. A centre anchor would shift each notch with every
// resize.
RectTransform& EntityCombatUIBuilder::BuildNotch(RectTransform& parent)
{
    RectTransform& notch = Node(parent, "HpNotch", {}, {4.0f, EntityCombatUI::kNotchHeight});
    notch.anchorMin = notch.anchorMax = {0.0f, 0.5f};
    Paint(notch, Color(0.05f, 0.05f, 0.08f, 0.7f));
    return notch;
}

} // namespace ostrel
