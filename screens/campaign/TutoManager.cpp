#include "screens/campaign/TutoManager.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/BackendManager.h"

#include <algorithm>

namespace ostrel
{

std::string TutoManager::InstructionTerm(int phaseIndex, int stepIndex)
{
    return "TUTO_P" + std::to_string(phaseIndex + 1) + "_S" + std::to_string(stepIndex + 1);
}

void TutoManager::OnCreated()
{
    Singleton<TutoManager>::OnCreated();
    if (IsDestroyed())
        return;
    m_shownToken = onStepShowned.Add(*this, [this](int step, float position, Ref<RectTransform> control)
                                     { OnStepShowned(step, position, control); });
    m_endedToken = onStepEnded.Add(*this, [this] { OnStepEnded(); });
}

void TutoManager::OnDestroyed()
{
    onStepShowned.Remove(m_shownToken);
    onStepEnded.Remove(m_endedToken);
    for (TutoPhase& phase : m_tutoPhases)
        phase.Reset();
}

void TutoManager::Init()
{
    // A reload brings another account: the phases of the first one must not keep their armed
    // triggers or the steps they reached.
    for (TutoPhase& phase : m_tutoPhases)
        phase.Reset();
    OnStepEnded();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    m_currentTutorialPhase = profile ? std::max(profile->tutoStepIndex, 0) : 0;
    StartPhase();
}

bool TutoManager::isTutoBlocking() const
{
    const Object* layer = m_tutoParent.Get();
    const TutoModal* modal = m_modal.Get();
    return layer && modal && layer->activeInHierarchy() && modal->GetObject().activeSelf();
}

void TutoManager::StartPhase()
{
    if (done())
        return;
    TutoPhase& phase = m_tutoPhases[static_cast<std::size_t>(m_currentTutorialPhase)];
    // A squad phase cannot be played with one hero (a first pack may bring none new): it is
    // saved as done rather than left waiting for a placement that cannot happen.
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile && static_cast<int>(profile->characters.size()) < phase.m_minimumHeroes)
    {
        SaveStepReached();
        OnPhaseFinished();
        return;
    }
    phase.m_onPhaseFinished = [this] { OnPhaseFinished(); };
    phase.m_onSaveStep = [this] { SaveStepReached(); };
    phase.StartStep(*this);
}

void TutoManager::OnPhaseFinished()
{
    ++m_currentTutorialPhase;
    StartPhase();
}

void TutoManager::SaveStepReached()
{
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return;
    AnalyticsManager::TutoStepFinished(profile->tutoStepIndex);
    // The write reports nothing back: the mirror moves on whether the server took it or not.
    ++profile->tutoStepIndex;
    BackendManager::UpdateUserData({{"tutoStepIndex", std::to_string(profile->tutoStepIndex)}}, nullptr);
}

void TutoManager::OnStepShowned(int stepIndex, float position, const Ref<RectTransform>& objectToHighlight)
{
    if (Object* layer = m_tutoParent.Get())
        layer->SetActive(true);
    const bool highlighted = static_cast<bool>(objectToHighlight);
    if (LocalizedText* instruction = m_tutoInstruction.Get())
        instruction->SetTerm(InstructionTerm(m_currentTutorialPhase, stepIndex));
    if (RectTransform* box = m_tutoInstructionParent.Get())
    {
        // The box's own pivot follows its anchor, so it stays on screen at either end.
        box->anchorMin = {0.0f, position};
        box->anchorMax = {1.0f, position};
        box->pivot = {0.5f, position};
        box->anchoredPosition = {};
    }
    if (HandPointerTuto* hand = m_tutoHand.Get())
    {
        hand->GetObject().SetActive(highlighted);
        if (highlighted)
            hand->PointAt(objectToHighlight->GetWorldRect().center());
    }
    // Last: the veil also hides the hand while the control does not show.
    if (TutoModal* modal = m_modal.Get())
    {
        modal->GetObject().SetActive(highlighted);
        modal->SetHighlight(objectToHighlight);
    }
}

void TutoManager::OnStepEnded()
{
    if (Object* layer = m_tutoParent.Get())
        layer->SetActive(false);
}

} // namespace ostrel
