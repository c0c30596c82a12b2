// The tutorial that leads a new player through the first screens: ordered phases of steps, each
// shown on its trigger with an instruction, a veil around one highlighted control and a pointing
// hand, and ended by its own trigger. The phase reached is saved as the account's "tutoStepIndex".
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "framework/PushButton.h"
#include "framework/Singleton.h"
#include "screens/campaign/HandPointerTuto.h"
#include "screens/campaign/TriggerOnEnable.h"
#include "screens/campaign/TutoModal.h"
#include "staging/TutorialGate.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

// What makes a step show.
enum class ShowTriggerType
{
    StartStep = 0,             // at once when it starts
    ObjectTohighlightShow = 1, // when the highlighted control is active and has started
    HeroPackAvailable = 2,     // the first time the tab bar says the free hero pack is due
    LevelFinished = 3,         // the first level report of the win panel
};

// What ends a shown step.
enum class FinishTriggerType
{
    ButtonClick = 0,        // a click of the highlighted control's button
    AddCharacterToGrid = 1, // a hero set on the formation grid
    HeroSelectedInList = 2, // a hero picked in the hero collection
    OnShowStep = 3,         // at once when shown
    OpenPack = 4,           // the closed pack of the vault tapped
};

// One step: its triggers, the control it highlights and where its instruction stands.
class TutoStep
{
public:
    // The control to highlight; may be empty (no veil, no hand, not blocking).
    Ref<RectTransform> objectToHighlight;
    // The instruction box's vertical anchor: 0 the bottom of the screen, 1 the top.
    float position = 0.5f;
    ShowTriggerType m_showTrigger = ShowTriggerType::StartStep;
    FinishTriggerType m_finishTrigger = FinishTriggerType::ButtonClick;

    // Arms the show trigger. `owner` ends every subscription when it is destroyed; `finished` and
    // `showned` run when the step ends and when it shows.
    void Start(const Handled& owner, std::function<void()> finished, std::function<void()> showned);
    // Undoes the show trigger, arms the finish trigger, runs the shown action, and finishes at once
    // for OnShowStep.
    void ShowStep();
    // Disarms the finish trigger and runs the finish action.
    void OnStepFinished();
    // Disarms whatever trigger is armed, without running an action.
    void Reset();

    bool shown() const { return m_shown; }

private:
    void UndoShowTrigger();
    void ArmFinishTrigger();
    void DisarmFinishTrigger();
    PushButton* HighlightedButton() const;

    const Handled* m_owner = nullptr;
    std::function<void()> m_onStepFinished;
    std::function<void()> m_onStepShowned;
    EventToken m_showToken = 0;
    EventToken m_finishToken = 0;
    Ref<TriggerOnEnable> m_showTriggerComponent;
    Ref<PushButton> m_clickedButton;
    bool m_shown = false;
};

// One phase: its steps in order and the step whose end marks the phase as done.
class TutoPhase
{
public:
    int m_stepIndexThatSaveTutoEnd = 0;
    // Heroes the account must own when the phase starts; with fewer it is saved as done unseen.
    int m_minimumHeroes = 0;
    std::vector<TutoStep> m_steps;
    int m_currentStepIndex = 0;
    // Set when the phase starts: runs after its last step.
    std::function<void()> m_onPhaseFinished;

    // Set when the phase starts: runs when the save step ends, before the next step starts.
    std::function<void()> m_onSaveStep;

    // Starts the current step, or ends the phase past its last one. `owner` as for TutoStep.
    void StartStep(const Handled& owner);
    // Back to the first step with every trigger disarmed.
    void Reset();

private:
    void StepFinished(const Handled& owner);
    void OnStepShowned();
};

class TutoManager : public Singleton<TutoManager>, public ATutorialGate
{
public:
    // "TUTO_P<phase>_S<step>", both from 1: the instruction term of a step.
    static std::string InstructionTerm(int phaseIndex, int stepIndex);

    // Raised when a step shows: its index in the phase, its instruction position and its control.
    static inline Event<int, float, Ref<RectTransform>> onStepShowned;
    // Raised when a step ends.
    static inline Event<> onStepEnded;

    // Authored.
    Ref<Object> m_tutoParent;
    Ref<TutoModal> m_modal;
    Ref<HandPointerTuto> m_tutoHand;
    Ref<LocalizedText> m_tutoInstruction;
    Ref<RectTransform> m_tutoInstructionParent;
    // Set before Init and left alone while a phase runs: armed triggers point at their steps.
    std::vector<TutoPhase> m_tutoPhases;

    // Starts the phase the account saved ("tutoStepIndex"); a second call, after an account
    // reload, first puts every phase back to its first step. Past the last phase nothing starts.
    void Init();
    // True while a step with a highlighted control shows.
    bool isTutoBlocking() const override;

    int currentTutorialPhase() const { return m_currentTutorialPhase; }
    // True once every phase is done.
    bool done() const { return m_currentTutorialPhase >= static_cast<int>(m_tutoPhases.size()); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StartPhase();
    void OnPhaseFinished();
    void OnStepShowned(int stepIndex, float position, const Ref<RectTransform>& objectToHighlight);
    void OnStepEnded();
    void SaveStepReached();

    int m_currentTutorialPhase = 0;
    EventToken m_shownToken = 0;
    EventToken m_endedToken = 0;
};

} // namespace ostrel
