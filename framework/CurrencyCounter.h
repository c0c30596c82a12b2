// An animated currency display: small changes jump with a burst, larger ones count over a
// time with a pulse, and the whole counter slides or fades between a shown and a hidden place.
// Counting and its tweens follow scaled game time.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "engine/locale/Culture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class CurrencyCounter : public Component
{
public:
    // Authored.
    // Changes of at most this size are shown at once, with a burst.
    float m_minCurrencyToInstantAndBurstUpdate = 3.0f;
    // Seconds a count takes when the caller passes -1.
    float m_defaultCounterLooseTimer = 1.0f;
    Ref<RectTransform> m_iconRect;
    // Every text showing the amount; the first is the reference.
    std::vector<Ref<Text>> m_counterTextArray;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<RectTransform> m_rectTransformParent;
    // Hidden position = shown position + this offset.
    Vec2 m_hiddenOffset;
    float m_moveDuration = 0.5f;
    bool m_useFade = false;
    bool m_useEndLoopBurst = false;
    bool m_useDynamicWidthOffset = false;
    Ref<ParticleSystem> m_burstParticleSystem;
    Vec3 m_burstPunchScale{0.2f, 0.2f, 0.2f};
    float m_burstDuration = 0.4f;
    Ref<ParticleSystem> m_loopParticleSystem;
    Vec3 m_loopTweenScale{1.0f, 1.2f, 1.0f};
    // Half period of the counting pulse, seconds.
    float m_loopDuration = 0.1f;
    Ref<RectTransform> m_shakeParent;
    float m_shakeForceX = 20.0f;
    AnimationCurve m_shakeCurveX = AnimationCurve::Linear();
    float m_shakeDuration = 1.0f;
    Color m_shakeTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    // The culture whose decimal separator and number patterns the amount uses; not owned.
    // nullptr: the player's culture (ApplicationManager::currentCulture).
    const Culture* culture = nullptr;

    // The reference text, or nullptr; setting writes every text.
    Text* CounterText() const;
    void SetCounterText(const std::string& text);
    // [0] hidden, [1] shown; computed on first need.
    const std::array<Vec2, 2>& AnchorPosArray();

    // Takes the parent's current place as the shown position.
    void Init();
    // Stops the count and every effect, and puts scales and the text colour back.
    void ResetAll();
    void ResetToHiddenPos();
    void SetVisible(bool visible, bool instant);
    void Fade(bool visible);
    void BurstFx(bool withPS);
    void StartLoopTweenAndPS(bool withPS);
    void ShakeFx();

    // Shows `currency` at once. `stringFormat` is a number pattern (Culture::IsNumberPattern) used
    // without engineering notation; empty writes the general form.
    void SetCurrencyInstant(double currency, const std::string& prefix, bool useEngineeringNotation,
                            const std::string& stringFormat);
    // Moves the display to `newCurrency`: at once when hidden or for a small change, else counting
    // over `time` seconds (-1: the default). Decreases count down.
    void UpdateDisplay(std::uint64_t newCurrency, const std::string& prefix, float time,
                       bool useEngineeringNotation, const std::string& stringFormat);

    double currentCurrency() const { return m_currentCurrency; }
    bool isCounting() const { return IsRoutineRunning(m_countRoutine); }

protected:
    void OnCreated() override;
    void OnDeactivated() override;

private:
    Routine Count();
    void WriteAmount();
    void EnsurePositions();

    std::array<Vec2, 2> m_anchorPosesArray{};
    bool m_positionsKnown = false;
    Tween m_fade;
    Tween m_move;
    Tween m_textPulse;
    Tween m_iconPulse;
    Tween m_shake;
    Tween m_shakeColor;
    Tween m_textBurst;
    Tween m_iconBurst;
    RoutineHandle m_countRoutine;

    double m_currencyStart = 0.0;
    double m_currencyInc = 0.0;
    double m_currencyFinal = 0.0;
    double m_currentCurrency = 0.0;
    float m_t = 99.0f;
    float m_timer = 0.0f;
    Color m_initColor;
    std::string m_prefix;
    bool m_useEngineeringNotation = false;
    std::string m_stringFormat;
};

} // namespace ostrel
