#include "framework/CurrencyCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TransformTweens.h"
#include "engine/io/Assert.h"
#include "engine/ui/UiTweens.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"

#include <cmath>
#include <limits>

namespace ostrel
{

Text* CurrencyCounter::CounterText() const
{
    return m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().Get();
}

void CurrencyCounter::SetCounterText(const std::string& text)
{
    for (const auto& counterText : m_counterTextArray)
        if (counterText)
            counterText->SetText(text);
}

const std::array<Vec2, 2>& CurrencyCounter::AnchorPosArray()
{
    EnsurePositions();
    return m_anchorPosesArray;
}

void CurrencyCounter::OnCreated()
{
    Component::OnCreated();
    if (Text* text = CounterText())
        m_initColor = text->color;
}

void CurrencyCounter::OnDeactivated()
{
    ResetAll();
    Component::OnDeactivated();
}

void CurrencyCounter::Init()
{
    if (m_rectTransformParent)
    {
        m_anchorPosesArray[1] = m_rectTransformParent->anchoredPosition;
        m_anchorPosesArray[0] = m_anchorPosesArray[1] + m_hiddenOffset;
    }
    m_positionsKnown = true;
    m_t = 99.0f;
}

void CurrencyCounter::EnsurePositions()
{
    if (!m_positionsKnown)
        Init();
}

void CurrencyCounter::ResetAll()
{
    if (m_countRoutine)
        StopRoutine(m_countRoutine);
    m_countRoutine = {};
    m_t = 99.0f;
    if (m_loopParticleSystem)
        m_loopParticleSystem->Stop();
    for (Tween* tween : {&m_textBurst, &m_iconBurst, &m_textPulse, &m_iconPulse, &m_shake, &m_shakeColor})
        tween->Kill();
    if (m_iconRect)
        m_iconRect->GetTransform().localScale = Vec3::One();
    if (Text* text = CounterText())
    {
        text->GetTransform().localScale = Vec3::One();
        text->color = m_initColor;
    }
}

void CurrencyCounter::ResetToHiddenPos()
{
    EnsurePositions();
    if (m_rectTransformParent)
        m_rectTransformParent->anchoredPosition = m_anchorPosesArray[0];
    if (m_useFade && m_canvasGroup)
        m_canvasGroup->SetAlpha(0.0f);
}

void CurrencyCounter::SetVisible(bool visible, bool instant)
{
    EnsurePositions();
    m_move.Kill();
    if (m_rectTransformParent && m_hiddenOffset.SqrLength() >= 1e-10f)
    {
        Vec2 target = m_anchorPosesArray[visible ? 1 : 0];
        if (!visible && m_useDynamicWidthOffset)
        {
            const float width = m_rectTransformParent->size().x;
            target = m_anchorPosesArray[1] + Vec2{m_hiddenOffset.x > 0.0f ? -width : width, 0.0f};
        }
        if (instant)
            m_rectTransformParent->anchoredPosition = target;
        else
            m_move = UiTweens::AnchorPos(*m_rectTransformParent, target, m_moveDuration);
    }
    if (m_useFade && m_canvasGroup)
    {
        m_fade.Kill();
        if (instant)
            m_canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
        else
            m_fade = UiTweens::Fade(*m_canvasGroup, visible ? 1.0f : 0.0f, m_moveDuration);
    }
}

void CurrencyCounter::Fade(bool visible)
{
    if (!m_useFade || !m_canvasGroup)
        return;
    m_fade.Kill();
    m_fade = UiTweens::Fade(*m_canvasGroup, visible ? 1.0f : 0.0f, m_moveDuration);
}

void CurrencyCounter::BurstFx(bool withPS)
{
    ResetAll();
    if (m_iconRect)
        m_iconBurst = PunchScale(m_iconRect->GetTransform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    if (Text* text = CounterText())
        m_textBurst = PunchScale(text->GetTransform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    if (m_burstParticleSystem)
    {
        m_burstParticleSystem->Stop(true, true);
        if (withPS)
            m_burstParticleSystem->Play();
    }
}

void CurrencyCounter::StartLoopTweenAndPS(bool withPS)
{
    if (m_loopParticleSystem)
    {
        m_loopParticleSystem->Stop();
        if (withPS)
            m_loopParticleSystem->Play();
    }
    m_textPulse.Kill();
    m_iconPulse.Kill();
    if (Text* text = CounterText())
        m_textPulse = TweenScale(text->GetTransform(), m_loopTweenScale, m_loopDuration)
                          .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
    if (m_iconRect)
        m_iconPulse = TweenScale(m_iconRect->GetTransform(), m_loopTweenScale, m_loopDuration)
                          .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
}

void CurrencyCounter::ShakeFx()
{
    ResetAll();
    if (m_shakeParent)
        m_shake = UiTweens::AnchorPosX(*m_shakeParent, m_shakeForceX, m_shakeDuration).SetEase(m_shakeCurveX);
    if (Text* text = CounterText())
    {
        text->color = m_shakeTextColor;
        m_shakeColor = UiTweens::ColorTo(*text, m_initColor, m_shakeDuration);
    }
}

void CurrencyCounter::WriteAmount()
{
    const Culture& shown = culture ? *culture : ApplicationManager::currentCulture();
    std::string amount;
    if (m_useEngineeringNotation)
    {
        // Truncated to a whole amount; counting never goes below 0 or past the largest amount.
        const double whole = std::clamp(std::trunc(m_currentCurrency), 0.0,
                                        static_cast<double>(std::numeric_limits<std::uint64_t>::max() / 2));
        amount = MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), 3, 3,
                                                          shown.decimalSeparator());
    }
    else if (m_stringFormat.empty())
        amount = shown.FormatGeneral(m_currentCurrency);
    else
    {
        OSTREL_REQUIRE(Culture::IsNumberPattern(m_stringFormat), "the counter's format is a number pattern");
        amount = shown.FormatNumber(m_currentCurrency, m_stringFormat);
    }
    SetCounterText(m_prefix + amount);
}

void CurrencyCounter::SetCurrencyInstant(double currency, const std::string& prefix,
                                         bool useEngineeringNotation, const std::string& stringFormat)
{
    m_prefix = prefix;
    m_useEngineeringNotation = useEngineeringNotation;
    m_stringFormat = stringFormat;
    m_currentCurrency = currency;
    WriteAmount();
}

void CurrencyCounter::UpdateDisplay(std::uint64_t newCurrency, const std::string& prefix, float time,
                                    bool useEngineeringNotation, const std::string& stringFormat)
{
    ResetAll();
    m_prefix = prefix;
    m_useEngineeringNotation = useEngineeringNotation;
    m_stringFormat = stringFormat;
    m_currencyStart = m_currentCurrency;
    m_currencyFinal = static_cast<double>(newCurrency);
    // Signed, so that a decrease counts down instead of wrapping round.
    m_currencyInc = m_currencyFinal - m_currencyStart;
    m_timer = time == -1.0f ? m_defaultCounterLooseTimer : time;

    if (!IsActiveAndEnabled())
    {
        m_currentCurrency = m_currencyFinal;
        WriteAmount();
        return;
    }
    if (std::abs(m_currencyInc) <= static_cast<double>(m_minCurrencyToInstantAndBurstUpdate))
    {
        m_currentCurrency = m_currencyFinal;
        WriteAmount();
        BurstFx(m_currencyInc > 0.0);
        return;
    }
    m_t = 0.0f;
    StartLoopTweenAndPS(m_currencyInc > 0.0);
    m_countRoutine = StartRoutine(Count());
}

Routine CurrencyCounter::Count()
{
    while (m_t < m_timer)
    {
        m_currentCurrency = m_currencyStart + static_cast<double>(m_t / m_timer) * m_currencyInc;
        WriteAmount();
        co_await NextFrame();
        m_t += GetEngine().time().deltaTime;
    }
    m_currentCurrency = m_currencyFinal;
    m_t = 99.0f;
    WriteAmount();
    // This routine is ending: ResetAll must not stop it from inside.
    m_countRoutine = {};
    ResetAll();
    if (m_useEndLoopBurst)
        BurstFx(true);
}

} // namespace ostrel
