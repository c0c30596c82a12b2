#include "screens/campaign/MoneyTopCanvasBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/CurrencyCounter.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/MoneyTopCanvas.h"

namespace ostrel
{

namespace
{

struct CounterSpec
{
    const char* name;
    Color iconColor;
};

constexpr Vec2 kBarSize{270.0f, 90.0f};
constexpr Vec2 kBarPosition{135.0f, 425.0f};
constexpr Vec2 kCounterSize{86.0f, 40.0f};
constexpr float kCounterStep = 90.0f;
constexpr Vec2 kIconSize{22.0f, 22.0f};
constexpr Vec2 kIconPosition{-30.0f, 0.0f};
constexpr Vec2 kAmountSize{60.0f, 30.0f};
constexpr Vec2 kAmountPosition{12.0f, 0.0f};
constexpr UiTheme::TextStyle kAmountStyle{18, UiTheme::kText};
// Far enough up to leave the screen from the top row.
constexpr Vec2 kHiddenOffset{0.0f, 120.0f};
constexpr Color kCounterBack = Color::FromRgb(0x10131C, 0.7f);

CurrencyCounter& AddCounter(Object& bar, const CounterSpec& spec, float x)
{
    UiImage& back = UiBuilder::AddImage(bar, spec.name, kCounterSize, {x, 0.0f}, kCounterBack);
    back.sprite.texture = "ui/rounded";
    back.type = UiImage::Type::Sliced;
    Object& node = back.GetObject();
    UiImage& icon = UiBuilder::AddImage(node, "Icon", kIconSize, kIconPosition, spec.iconColor);
    icon.sprite.texture = "ui/circle";
    Text& amount = UiBuilder::AddText(node, "Amount", "0", kAmountStyle, kAmountPosition, kAmountSize);

    auto* counter = node.AddComponent<CurrencyCounter>();
    counter->m_iconRect = icon.GetObject().GetComponent<RectTransform>();
    counter->m_counterTextArray = {&amount};
    counter->m_rectTransformParent = node.GetComponent<RectTransform>();
    counter->m_shakeParent = counter->m_rectTransformParent;
    counter->m_hiddenOffset = kHiddenOffset;
    return *counter;
}

} // namespace

MoneyTopCanvas& MoneyTopCanvasBuilder::Build(Object& canvas)
{
    RectTransform& barNode = UiFactory::CreateNode(canvas, "MoneyBar", kBarSize);
    barNode.anchoredPosition = kBarPosition;
    Object& bar = barNode.GetObject();
    // In CurrencyType order.
    constexpr CounterSpec kCounters[] = {{"SoftCounter", Color::FromRgb(0xE0B040)},
                                         {"HardCounter", Color::FromRgb(0x8A5CE0)},
                                         {"HeroEssenceCounter", Color::FromRgb(0x40C0A0)}};
    CurrencyCounter* counters[3] = {};
    float x = -kCounterStep;
    for (int i = 0; i < 3; ++i, x += kCounterStep)
        counters[i] = &AddCounter(bar, kCounters[i], x);
    auto* money = bar.AddComponent<MoneyTopCanvas>();
    money->m_softCounter = counters[0];
    money->m_hardCounter = counters[1];
    money->m_heroEssenceCounter = counters[2];
    bar.SetActive(false);
    return *money;
}

} // namespace ostrel
