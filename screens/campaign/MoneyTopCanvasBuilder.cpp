/*
 * Creates the money bar and its three counters, then hands them to MoneyTopCanvas. AddCounter
 * makes one counter from a background, an icon and an amount text and wires them into a
 * CurrencyCounter. The counters' order in the table, in the array and in the field assignments has
 * to agree, or a currency would show under another's icon.
 */
#include "screens/campaign/MoneyTopCanvasBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/CurrencyCounter.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/heroes/CardArt.h"

namespace ostrel
{

namespace
{

// A counter's object name and the currency code used to find its icon.
struct CounterSpec
{
    const char* name;
    const char* currency;
};

constexpr Vec2 kBarSize{270.0f, 90.0f};
// Half the bar's width, so the bar spans x 0 to 270 in the right half of the canvas.
constexpr Vec2 kBarPosition{135.0f, 425.0f};
constexpr Vec2 kCounterSize{86.0f, 40.0f};
// Counters are 86 wide, which leaves gaps of 4.
constexpr float kCounterStep = 90.0f;
constexpr Vec2 kIconSize{22.0f, 22.0f};
constexpr Vec2 kIconPosition{-30.0f, 0.0f};
constexpr Vec2 kAmountSize{60.0f, 30.0f};
// The icon covers x -41 to -19 and the amount -18 to 42, so the two don't overlap and both stay
// inside the counter's half width of 43.
constexpr Vec2 kAmountPosition{12.0f, 0.0f};
constexpr UiTheme::TextStyle kAmountStyle{18, UiTheme::kText};
// Far enough up to leave the screen from the top row.
constexpr Vec2 kHiddenOffset{0.0f, 120.0f};
constexpr Color kCounterBack = Color::FromRgb(0x10131C, 0.7f);

CurrencyCounter& AddCounter(Object& bar, const CounterSpec& spec, float x, const GameAssets& assets)
{
    UiImage& back = UiBuilder::AddImage(bar, spec.name, kCounterSize, {x, 0.0f}, kCounterBack);
    back.sprite.texture = "ui/rounded";
    // Sliced keeps the corners of the rounded picture from stretching with the counter's size.
    back.type = UiImage::Type::Sliced;
    Object& node = back.GetObject();
    UiImage& icon = UiBuilder::AddImage(node, "Icon", kIconSize, kIconPosition, Color::White());
    icon.sprite.texture = CardArt::CurrencySprite(assets, spec.currency);
    icon.preserveAspect = true;
    Text& amount = UiBuilder::AddText(node, "Amount", "0", kAmountStyle, kAmountPosition, kAmountSize);

    auto* counter = node.AddComponent<CurrencyCounter>();
    counter->m_iconRect = icon.GetObject().GetComponent<RectTransform>();
    counter->m_counterTextArray = {&amount};
    // The whole counter node slides, and the line below makes the same node shake, so icon and
    // amount move together with the background.
    counter->m_rectTransformParent = node.GetComponent<RectTransform>();
    counter->m_shakeParent = counter->m_rectTransformParent;
    counter->m_hiddenOffset = kHiddenOffset;
    return *counter;
}

} // namespace

MoneyTopCanvas& MoneyTopCanvasBuilder::Build(Object& canvas, const GameAssets& assets)
{
    // Comes before the counters are built, because AddCounter looks up each currency's sprite.
    CardArt::RegisterPlaceholderArt(assets);
    RectTransform& barNode = UiFactory::CreateNode(canvas, "MoneyBar", kBarSize);
    barNode.anchoredPosition = kBarPosition;
    Object& bar = barNode.GetObject();
    // In CurrencyType order.
    constexpr CounterSpec kCounters[] = {
        {"SoftCounter", "SC"}, {"HardCounter", "HC"}, {"HeroEssenceCounter", "HE"}};
    CurrencyCounter* counters[3] = {};
    // The row is centred on the bar: x is -90, 0 and 90.
    float x = -kCounterStep;
    for (int i = 0; i < 3; ++i, x += kCounterStep)
        counters[i] = &AddCounter(bar, kCounters[i], x, assets);
    auto* money = bar.AddComponent<MoneyTopCanvas>();
    money->m_softCounter = counters[0];
    money->m_hardCounter = counters[1];
    money->m_heroEssenceCounter = counters[2];
    // Hidden last, once the counters are wired; MoneyTopCanvas::SetVisible activates the bar
    // again.
    bar.SetActive(false);
    return *money;
}

} // namespace ostrel
