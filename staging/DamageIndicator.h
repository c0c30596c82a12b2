// A floating number over a fighter: damage, crit, heal, shield, shield damage or "DODGED". It
// pops, rises to a stop and fades out on real time (it keeps moving while a spell focus freezes
// the fight), then destroys itself.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "progression/GameAssets.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class CanvasGroup;
class RectTransform;
class Text;
class ZembrinImage;
struct Damage;

class DamageIndicator final : public Component
{
public:
    // Seconds of the rise and of the fade's start and length (real time; double speed doubles
    // the rise only).
    static constexpr float kLifetime = 0.8f;
    static constexpr float kFadeDelay = 0.7f * kLifetime;
    static constexpr float kFadeDuration = 0.3f * kLifetime;
    // Canvas units a second the number starts rising at, slowing down to 0.
    static constexpr float kRiseSpeed = 300.0f;
    static constexpr int kDodgeFontSize = 70;

    // Raised once as the indicator is destroyed.
    Event<DamageIndicator&> onDestroy;

    Ref<Text> m_damageText;
    // The outline pass: the same words drawn behind in the style's outline colour.
    Ref<Text> m_outlineText;
    Ref<ZembrinImage> m_icon;
    // Pops, rises and fades; its node is the indicator's own.
    Ref<CanvasGroup> m_group;
    // Double speed halves the pops and doubles the rise.
    bool m_doubleSpeed = false;

    // `damage` with the style of its type ("-n", or "n" for a crit); true damage takes the
    // registry's true-damage row. `scale` is the number's size at the end of its pop.
    void SetDamage(std::int32_t damage, const Damage& damageInfo, float scale,
                   const GameAssets::DamageIndicatorStruct& styles);
    void SetHealing(std::int32_t healing, float scale, const GameAssets::DamageIndicatorStruct& styles);
    void SetShield(std::int32_t shield, float scale, const GameAssets::DamageIndicatorStruct& styles);
    void SetDamageShield(std::int32_t damage, float scale, const GameAssets::DamageIndicatorStruct& styles);
    // "DODGED" in white at the indicator's own scale, with no style and no icon.
    void SetDodged();
    // Top and bottom colours of the text, its outline and the icon (shown only when the row has one).
    void SetupIndicator(const GameAssets::DamageIndicatorInfo& style);

    const std::string& text() const;
    Color topColor() const { return m_topColor; }
    Color bottomColor() const { return m_bottomColor; }
    Color outlineColor() const { return m_outlineColor; }
    // The scale the pop starts from and its length in real seconds.
    float popFrom() const { return m_popFrom; }
    float popDuration() const { return m_popDuration; }
    // The scale the pop ends at.
    float scale() const { return m_scale; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Show(std::string text, float scale, float popFrom, float popDuration);
    RectTransform& Node() const;

    Color m_topColor;
    Color m_bottomColor;
    Color m_outlineColor;
    float m_popFrom = 1.0f;
    float m_popDuration = 0.0f;
    float m_scale = 1.0f;
    // Seconds of rise left; the rise stops at 0.
    float m_riseLeft = 0.0f;
    bool m_shown = false;
};

// The engineering form of a shown amount: three significant digits, two decimals.
std::string IndicatorNumber(std::int32_t value);

} // namespace ostrel
