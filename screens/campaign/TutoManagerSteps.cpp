/*
 * Drives the tutorial as a chain of callbacks. TutoPhase starts its current step, which waits for
 * its show trigger, announces itself, then waits for its finish trigger. Finishing reports back to
 * the phase, which advances its index and starts the next step, or ends the phase after the last
 * one. Each step holds at most one show trigger and one finish trigger, and undoes each as it
 * fires. The callbacks capture raw addresses, so owner, phase and steps must stay in place while a
 * phase runs.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/TutoManager.h"
#include "screens/campaign/VaultPanelPreview.h"
#include "screens/campaign/WinPanel.h"
#include "screens/heroes/HeroesPanel.h"
#include "staging/CharacterPreview.h"

namespace ostrel
{

namespace
{

// The event a finish trigger waits on; none for the button click and OnShowStep.
Event<>* FinishEvent(FinishTriggerType trigger)
{
    switch (trigger)
    {
    case FinishTriggerType::AddCharacterToGrid:
        return &CharacterPreview::onCharacterSetOnGrid;
    case FinishTriggerType::HeroSelectedInList:
        return &HeroesPanel::onHeroSelected;
    case FinishTriggerType::OpenPack:
        return &VaultPanelPreview::onOpenPack;
    case FinishTriggerType::ButtonClick:
    case FinishTriggerType::OnShowStep:
        break;
    }
    return nullptr;
}

} // namespace

void TutoStep::Start(const Handled& owner, std::function<void()> finished, std::function<void()> showned)
{
    // Kept as a pointer and used again when the finish trigger is armed, which may be long after
    // this call.
    m_owner = &owner;
    m_onStepFinished = std::move(finished);
    m_onStepShowned = std::move(showned);
    m_shown = false;
    switch (m_showTrigger)
    {
    case ShowTriggerType::StartStep:
        ShowStep();
        break;
    case ShowTriggerType::ObjectTohighlightShow:
        if (RectTransform* control = objectToHighlight.Get())
        {
            // The trigger component sits on the highlighted control's own object, so
            // UndoShowTrigger has to take it off again.
            auto* trigger = control->GetObject().AddComponent<TriggerOnEnable>();
            trigger->onEnable = [this] { ShowStep(); };
            m_showTriggerComponent = trigger;
        }
        break;
    case ShowTriggerType::HeroPackAvailable:
        m_showToken = MainMenuTopCanvas::onCharacterPackAvailable.Add(owner, [this] { ShowStep(); });
        break;
    case ShowTriggerType::LevelFinished:
        // The event's argument is ignored: the step shows for either value.
        m_showToken = WinPanel::onLevelFinished.Add(owner, [this](bool) { ShowStep(); });
        break;
    }
}

void TutoStep::ShowStep()
{
    // The show trigger goes first, so a repeat of the same event cannot show the step twice.
    UndoShowTrigger();
    ArmFinishTrigger();
    m_shown = true;
    if (m_onStepShowned)
        m_onStepShowned();
    // Such a step arms nothing and ends as soon as its shown callback returns, which can start the
    // next step inside this same call.
    if (m_finishTrigger == FinishTriggerType::OnShowStep)
        OnStepFinished();
}

void TutoStep::OnStepFinished()
{
    // Everything is cleared before the callback, because the callback moves the phase on and may
    // start another step at once.
    DisarmFinishTrigger();
    m_shown = false;
    if (m_onStepFinished)
        m_onStepFinished();
}

// Works at whatever stage the step is in, as both undo calls do nothing when nothing is armed. No
// callback is raised.
void TutoStep::Reset()
{
    UndoShowTrigger();
    DisarmFinishTrigger();
    m_shown = false;
}

void TutoStep::UndoShowTrigger()
{
    // A token of 0 means no subscription. The event is picked again from m_showTrigger, so that
    // field must not change while the step waits.
    if (m_showToken != 0)
    {
        if (m_showTrigger == ShowTriggerType::HeroPackAvailable)
            MainMenuTopCanvas::onCharacterPackAvailable.Remove(m_showToken);
        else if (m_showTrigger == ShowTriggerType::LevelFinished)
            WinPanel::onLevelFinished.Remove(m_showToken);
        m_showToken = 0;
    }
    if (TriggerOnEnable* trigger = m_showTriggerComponent.Get())
    {
        // Its action may be running: it must not fire again, and goes at the end of the frame.
        trigger->onEnable = nullptr;
        trigger->GetEngine().Destroy(trigger);
    }
    m_showTriggerComponent = {};
}

void TutoStep::ArmFinishTrigger()
{
    if (!m_owner)
        return;
    if (m_finishTrigger == FinishTriggerType::ButtonClick)
    {
        if (PushButton* button = HighlightedButton())
        {
            // The button itself is remembered, so the token is later removed from the one it was
            // added to even if the highlight has changed.
            m_clickedButton = button;
            m_finishToken = button->onClick.Add(*m_owner, [this] { OnStepFinished(); });
        }
        return;
    }
    if (Event<>* event = FinishEvent(m_finishTrigger))
        m_finishToken = event->Add(*m_owner, [this] { OnStepFinished(); });
}

void TutoStep::DisarmFinishTrigger()
{
    if (m_finishToken == 0)
        return;
    // If the clicked button is gone, FinishEvent gives nullptr for ButtonClick and the token is
    // just dropped.
    if (PushButton* button = m_clickedButton.Get())
        button->onClick.Remove(m_finishToken);
    else if (Event<>* event = FinishEvent(m_finishTrigger))
        event->Remove(m_finishToken);
    m_clickedButton = {};
    m_finishToken = 0;
}

PushButton* TutoStep::HighlightedButton() const
{
    const RectTransform* control = objectToHighlight.Get();
    return control ? control->GetObject().GetComponent<PushButton>() : nullptr;
}

void TutoPhase::StartStep(const Handled& owner)
{
    // Running past the end is how a phase finishes: with 3 steps, indices 0 to 2 start a step and
    // index 3 raises m_onPhaseFinished. A phase without steps finishes at once.
    if (m_currentStepIndex < 0 || m_currentStepIndex >= static_cast<int>(m_steps.size()))
    {
        if (m_onPhaseFinished)
            m_onPhaseFinished();
        return;
    }
    m_steps[static_cast<std::size_t>(m_currentStepIndex)].Start(
        owner, [this, &owner] { StepFinished(owner); }, [this] { OnStepShowned(); });
}

void TutoPhase::Reset()
{
    for (TutoStep& step : m_steps)
        step.Reset();
    m_currentStepIndex = 0;
}

void TutoPhase::StepFinished(const Handled& owner)
{
    // Tested before the index advances, so a value of 1 saves when the second step finishes.
    if (m_currentStepIndex == m_stepIndexThatSaveTutoEnd && m_onSaveStep)
        m_onSaveStep();
    ++m_currentStepIndex;
    // Raised before the next step starts, since that step may show at once and listeners would
    // otherwise get its onStepShowned before this end.
    TutoManager::onStepEnded.Invoke();
    StartStep(owner);
}

void TutoPhase::OnStepShowned()
{
    const TutoStep& step = m_steps[static_cast<std::size_t>(m_currentStepIndex)];
    TutoManager::onStepShowned.Invoke(m_currentStepIndex, step.position, step.objectToHighlight);
}

} // namespace ostrel
