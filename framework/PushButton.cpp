#include "framework/PushButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "framework/AdAvailability.h"
#include "framework/UIServices.h"

#include <optional>

namespace ostrel
{

namespace
{

std::optional<UIServices::Sound> SoundFor(PushButton::CallbackType type)
{
    switch (type)
    {
    case PushButton::CallbackType::MenuTab:
        return UIServices::Sound::MenuFeedback;
    case PushButton::CallbackType::Selection:
        return UIServices::Sound::SelectionFeedback;
    case PushButton::CallbackType::Close:
        return UIServices::Sound::ClosingFeedback;
    case PushButton::CallbackType::Validation:
        return UIServices::Sound::ValidationFeedback;
    case PushButton::CallbackType::Other:
        break;
    }
    return std::nullopt;
}

} // namespace

void PushButton::SetInteractable(bool interactable)
{
    m_isInteractable = interactable;
    UpdateInteractableState(false);
}

void PushButton::SetAdsButton(bool adsButton)
{
    m_adButton = adsButton;
    if (adsButton)
    {
        m_isAdAvailable = AdAvailability::canWatchRewardedVideo();
        // A button turned into an ad button after it started must still follow availability.
        FollowAdAvailability();
    }
    UpdateInteractableState(true);
}

void PushButton::UpdateInteractableState(bool force)
{
    const bool effective = m_isInteractable && (!m_adButton || m_isAdAvailable);
    if (effective == interactable && !force)
        return;
    interactable = effective;
    OnInteractableChange(effective);
}

void PushButton::SetBouncing(bool bouncing)
{
    if (GetObject().activeInHierarchy())
    {
        if (!bouncing)
            StopBounce();
        else if (!m_isBouncing)
        {
            m_isBouncing = true;
            StartBounce();
        }
    }
    m_isBouncing = bouncing;
}

void PushButton::SetText(const std::string& text)
{
    for (const auto& label : m_texts)
        if (label)
            label->SetText(text);
}

void PushButton::SetIcon(const UiSprite& sprite)
{
    for (const auto& icon : m_icons)
        if (icon)
        {
            icon->sprite = sprite;
            icon->SetEnabled(!sprite.texture.empty());
        }
}

void PushButton::ShowNotification(int count)
{
    if (m_notificationParent)
        m_notificationParent->SetActive(true);
    if (m_notificationText)
    {
        m_notificationText->SetText(std::to_string(count));
        m_notificationText->GetObject().SetActive(count > 0);
    }
}

void PushButton::HideNotification()
{
    if (m_notificationParent)
        m_notificationParent->SetActive(false);
}

void PushButton::SetSelected(bool active)
{
    if (m_selectedObject)
        m_selectedObject->SetActive(active);
}

void PushButton::Hide(float fadeTime)
{
    SetInteractable(false);
    FadeTo(0.0f, fadeTime);
}

void PushButton::Show(float fadeTime)
{
    SetInteractable(true);
    FadeTo(1.0f, fadeTime);
}

void PushButton::FadeTo(float alpha, float fadeTime)
{
    CanvasGroup* group = FadeGroup();
    if (!group)
        return;
    m_fade.Kill();
    group->blocksRaycasts = alpha > 0.0f;
    m_fade = UiTweens::Fade(*group, alpha, fadeTime).SetEase(Ease::InSine).SetClock(Tween::Clock::Real);
}

CanvasGroup* PushButton::FadeGroup() const
{
    return m_fadeGroup ? m_fadeGroup.Get() : m_canvasGroup.Get();
}

Object* PushButton::AnimatedObject() const
{
    return m_animationTransform.Get();
}

void PushButton::OnCreated()
{
    Button::OnCreated();
    m_toolkitClick = Button::onClick.Add(*this, [this] { OnClick(); });
    m_canvasGroup = GetObject().GetComponent<CanvasGroup>();
}

void PushButton::OnActivated()
{
    Button::OnActivated();
    canClick = true;
    if (Object* animated = AnimatedObject())
        animated->transform().localScale = Vec3::One();
    if (m_adButton)
    {
        m_isAdAvailable = AdAvailability::canWatchRewardedVideo();
        UpdateInteractableState(true);
    }
    else
        OnInteractableChange(interactable);
}

void PushButton::OnStarted()
{
    Button::OnStarted();
    if (m_adButton)
        FollowAdAvailability();
}

void PushButton::FollowAdAvailability()
{
    if (m_adAvailability != 0)
        return;
    // The event's value is not used: the button reads the availability itself.
    m_adAvailability =
        AdAvailability::onRewardedVideoAvailabilityChange.Add(*this,
                                                              [this](bool)
                                                              {
                                                                  m_isAdAvailable =
                                                                      AdAvailability::canWatchRewardedVideo();
                                                                  UpdateInteractableState(false);
                                                              });
}

void PushButton::OnDeactivated()
{
    if (interactable)
    {
        StopShine();
        StopBounce();
        EndHold();
    }
    Button::OnDeactivated();
}

void PushButton::OnDestroyed()
{
    Button::onClick.Remove(m_toolkitClick);
    AdAvailability::onRewardedVideoAvailabilityChange.Remove(m_adAvailability);
    m_toolkitClick = 0;
    m_adAvailability = 0;
    Button::OnDestroyed();
}

void PushButton::OnAppPause(bool paused)
{
    if (paused)
        EndHold();
}

void PushButton::OnInteractableChange(bool nowInteractable)
{
    if (nowInteractable)
    {
        if (m_isShining)
            StartShine();
        if (m_isBouncing)
            StartBounce();
        if (m_blackVeilObject)
            m_blackVeilObject->SetActive(false);
        return;
    }
    StopShine();
    StopBounce();
    if (m_blackVeilObject)
        m_blackVeilObject->SetActive(true);
    EndHold();
}

void PushButton::OnPointerDown(PointerEventData& data)
{
    Button::OnPointerDown(data);
    if (!IsInteractable())
        return;
    m_isClicked = false;
    if (m_bounceOnClick)
    {
        StopBounce();
        if (Object* animated = AnimatedObject())
        {
            m_press.Kill();
            m_click.Kill();
            m_press = TweenScale(animated->transform(), 0.85f, 0.1f)
                          .SetEase(Ease::OutCubic)
                          .SetClock(Tween::Clock::Real);
        }
    }
    if (m_repeatOnHold)
    {
        m_isHolding = true;
        m_holdTimer = 0.0f;
        m_holdFrequencyTimer = m_holdFrequency;
    }
}

void PushButton::OnPointerUp(PointerEventData& data)
{
    Button::OnPointerUp(data);
    EndHold();
    if (m_bounceOnClick)
    {
        if (m_isBouncing && interactable)
            StartBounce();
        if (Object* animated = AnimatedObject())
        {
            m_press.Kill();
            m_click.Kill();
            Sequence release = GetEngine().tweens().CreateSequence(animated);
            if (m_isClicked)
                release.Append(TweenScale(animated->transform(), 1.1f, 0.1f).SetEase(Ease::OutCubic));
            release.Append(TweenScale(animated->transform(), 1.0f, 0.1f).SetEase(Ease::OutBounce));
            release.SetClock(Tween::Clock::Real).LinkTo(animated->handleId());
            m_press = release;
        }
    }
    m_isClicked = false;
}

void PushButton::OnFrame()
{
    Button::OnFrame();
    if (!m_repeatOnHold || !m_isHolding)
        return;
    const float delta = GetEngine().time().deltaTime;
    m_holdTimer += delta;
    if (m_holdTimer < m_holdDelay)
        return;
    m_holdFrequencyTimer += delta;
    if (m_holdFrequencyTimer > m_holdFrequency)
    {
        m_holdFrequencyTimer = 0.0f;
        OnClick();
    }
}

void PushButton::OnClick()
{
    if (!canClick)
        return;
    m_isClicked = true;
    if (delayBeforeClickingAgain > 0.0f)
        StartRoutine(CoolDown(delayBeforeClickingAgain));
    if (m_bounceOnClick)
        if (Object* animated = AnimatedObject())
        {
            m_click.Kill();
            Sequence bounce = GetEngine().tweens().CreateSequence(animated);
            bounce.Append(TweenScale(animated->transform(), 1.1f, 0.05f).SetEase(Ease::OutCubic));
            bounce.Append(TweenScale(animated->transform(), 1.0f, 0.05f).SetEase(Ease::OutBounce));
            bounce.SetClock(Tween::Clock::Real).LinkTo(animated->handleId());
            m_click = bounce;
        }
    // A handler may destroy the button (a screen closing itself): what follows must not touch
    // it then.
    const Ref<PushButton> self(this);
    const std::string name = GetObject().name();
    onClick.Invoke();
    UIServices::buttonClicked.Invoke(name);
    if (!self)
        return;
    if (!onClick.Empty())
    {
        Platform::haptics().Play(AHaptics::Pattern::Selection);
        if (const auto sound = SoundFor(m_callbackType))
        {
            if (*sound == UIServices::Sound::MenuFeedback)
                Log::Debug(name);
            UIServices::playSound.Invoke(*sound);
        }
    }
    if (m_clickParticles)
        m_clickParticles->Play();
}

Routine PushButton::CoolDown(float seconds)
{
    canClick = false;
    co_await WaitSeconds(seconds);
    canClick = true;
}

void PushButton::StartBounce()
{
    Object* animated = AnimatedObject();
    if (!animated || m_bounce.IsActive())
        return;
    Sequence bounce = GetEngine().tweens().CreateSequence(animated);
    bounce.Append(PunchScale(animated->transform(), Vec3{0.1f, 0.1f, 0.1f}, m_bounceDuration, 10, 0.6f));
    bounce.AppendInterval(m_bouncePauseDuration);
    bounce.SetLoops(Tween::kInfiniteLoops)
        .SetDelay(m_bounceStartDelay)
        .SetClock(Tween::Clock::Real)
        .LinkTo(animated->handleId());
    m_bounce = bounce;
}

void PushButton::StopBounce()
{
    if (!m_bounce.IsActive())
        return;
    m_bounce.Kill();
    if (Object* animated = AnimatedObject())
        animated->transform().localScale = Vec3::One();
}

void PushButton::StartShine()
{
    if (!m_shineImage || m_shine.IsActive())
        return;
    RectTransform* shine = m_shineImage->rectTransform();
    const auto* button = GetObject().GetComponent<RectTransform>();
    if (!shine || !button)
        return;
    const float target = shine->size().x + shine->anchoredPosition.x + button->size().x;
    Sequence sequence = GetEngine().tweens().CreateSequence(&shine->GetObject());
    sequence.Append(UiTweens::AnchorPosX(*shine, target, m_shineDuration).SetEase(Ease::InOutQuad));
    sequence.AppendInterval(m_shinePauseDuration);
    sequence.SetLoops(Tween::kInfiniteLoops)
        .SetDelay(m_shineStartDelay)
        .SetClock(Tween::Clock::Real)
        .LinkTo(shine->handleId());
    m_shine = sequence;
}

void PushButton::StopShine()
{
    if (!m_shine.IsActive())
        return;
    m_shine.Kill();
    if (m_shineImage)
        if (RectTransform* shine = m_shineImage->rectTransform())
            shine->anchoredPosition = shine->size() * -0.5f;
}

} // namespace ostrel
