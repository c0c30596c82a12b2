// The button every screen uses: a press-and-release scale animation, an optional idle bounce and
// shine, hold-to-repeat, a cool-down between clicks, a haptic tap and a feedback sound by the
// button's role, the click analytics report, a badge, a selected marker, and an ad mode in which
// it is usable only while a rewarded video can be watched.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace ostrel
{

class PushButton : public Button
{
public:
    enum class CallbackType
    {
        MenuTab = 0,
        Selection = 1,
        Close = 2,
        Validation = 3,
        Other = 4,
    };

    // Authored.
    CallbackType m_callbackType = CallbackType::MenuTab;
    // What the press, click and bounce animations scale.
    Ref<Object> m_animationTransform;
    // Faded by Hide and Show (the button's own canvas group when unset).
    Ref<CanvasGroup> m_fadeGroup;
    // Shown while the button is not interactable.
    Ref<Object> m_blackVeilObject;
    Ref<Object> m_selectedObject;
    Ref<ParticleSystem> m_clickParticles;
    std::vector<Ref<Text>> m_texts;
    std::vector<Ref<UiImage>> m_icons;
    bool m_useNotification = false;
    Ref<Object> m_notificationParent;
    Ref<Text> m_notificationText;
    bool m_isShining = false;
    Ref<UiImage> m_shineImage;
    // Seconds of real time.
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    bool m_bounceOnClick = false;
    bool m_repeatOnHold = false;
    // Seconds of scaled game time: repeat period, and the hold before the first repeat.
    float m_holdFrequency = 0.0f;
    float m_holdDelay = 0.0f;
    // Seconds of scaled game time during which a second click is ignored.
    float delayBeforeClickingAgain = 1.0f;

    // Raised on each accepted click (hides the toolkit's own click event, which feeds OnClick).
    Event<> onClick;
    // False while the cool-down runs.
    bool canClick = true;

    bool isInteractable() const { return m_isInteractable; }
    // Stores the wanted state and re-evaluates the effective one.
    void SetInteractable(bool interactable);
    bool adsButton() const { return m_adButton; }
    // In ad mode the button is interactable only while a rewarded video can be watched, and
    // follows the availability for as long as it exists.
    void SetAdsButton(bool adsButton);
    // Effective state = wanted state, and (out of ad mode, or a video available). Applied when it
    // differs from the toolkit's state, or always with `force`.
    void UpdateInteractableState(bool force);

    bool IsBouncing() const { return m_isBouncing; }
    // While active, turning it off stops the bounce and turning it on (from off) starts it.
    void SetBouncing(bool bouncing);

    // Writes every label.
    void SetText(const std::string& text);
    // Sets every icon's sprite; an icon shows only with a sprite that has a texture.
    void SetIcon(const UiSprite& sprite);

    // Shows the badge, with the count only when it is above 0.
    void ShowNotification(int count);
    void HideNotification();
    void SetSelected(bool active);

    // Not interactable and faded to 0 over `fadeTime` seconds of real time (ease in-sine), taking no
    // touches; Show is the way back.
    void Hide(float fadeTime);
    void Show(float fadeTime);

    bool isHolding() const { return m_isHolding; }
    bool isShineRunning() const { return m_shine.IsActive(); }
    bool isBounceRunning() const { return m_bounce.IsActive(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // The click path: cool-down check, cool-down, click bounce, onClick, the click report, then
    // (while onClick has subscribers) the haptic tap and the role's sound, then the particles.
    void OnClick();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnStarted() override;
    void OnDeactivated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    void OnInteractableChange(bool nowInteractable);
    void FollowAdAvailability();
    void StartBounce();
    void StopBounce();
    void StartShine();
    void StopShine();
    void EndHold() { m_isHolding = false; }
    Routine CoolDown(float seconds);
    Object* AnimatedObject() const;
    CanvasGroup* FadeGroup() const;
    void FadeTo(float alpha, float fadeTime);

    bool m_isBouncing = false;
    bool m_adButton = false;
    bool m_isInteractable = true;

    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;
    bool m_isAdAvailable = false;

    Ref<CanvasGroup> m_canvasGroup;
    EventToken m_toolkitClick = 0;
    EventToken m_adAvailability = 0;
    Sequence m_shine;
    Sequence m_bounce;
    Tween m_press;
    Tween m_click;
    Tween m_fade;
};

} // namespace ostrel
