/*
 * Keeps the bar in step with the account through events and redraws. OnActivated draws the name,
 * avatar and experience afresh; in between, onExpUpdated redraws the level at once, while a name
 * answer only raises m_nameDue for OnFrame to act on. The tokens taken in OnCreated are given back
 * in OnDestroyed.
 */
#include "screens/campaign/PlayerInfoTopCanvas.h"

#include "engine/core/Object.h"
#include "engine/ui/LocalizedText.h"
#include "progression/GameAssets.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr int kFirstStepCost = 35;
constexpr int kStepCostIncrease = 25;

} // namespace

// Level 1 costs 35, level 2 costs 60 and level 3 costs 85.
int PlayerInfoTopCanvas::StepCost(int level)
{
    return kFirstStepCost + kStepCostIncrease * (level - 1);
}

// Pays for one level after another until the rest no longer covers the next step. With 100
// experience, 35 and then 60 are taken, which leaves 5 at level 3 and a fill of 5 / 85, about
// 0.06.
PlayerInfoTopCanvas::PlayerLevel PlayerInfoTopCanvas::LevelOf(int experience)
{
    PlayerLevel result;
    int remaining = experience > 0 ? experience : 0;
    // Costs grow with the level, so even the largest int climbs a few thousand levels at most.
    while (remaining >= StepCost(result.level))
    {
        remaining -= StepCost(result.level);
        ++result.level;
    }
    // The loop ends with less than one step left, so the share stays below 1.
    result.fill = static_cast<float>(remaining) / static_cast<float>(StepCost(result.level));
    return result;
}

void PlayerInfoTopCanvas::OnCreated()
{
    AUITopCanvas::OnCreated();
    if (m_settingsButton)
        m_settingsToken = m_settingsButton->onClick.Add(*this, [this] { OpenSettings(); });
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        m_experienceToken = profile->onExpUpdated.Add(*this, [this] { RefreshXPUI(); });
    // The new name is not taken from the answer's argument, as RefreshNameUI reads it from the
    // profile one step later.
    m_nameAnswerToken =
        BackendManager::onGetUserDisplayName.Add(*this, [this](const std::string&) { m_nameDue = true; });
}

void PlayerInfoTopCanvas::OnDestroyed()
{
    if (m_settingsButton)
        m_settingsButton->onClick.Remove(m_settingsToken);
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->onExpUpdated.Remove(m_experienceToken);
    // The event is static and outlives the bar, so a callback left behind would write to a
    // destroyed object.
    BackendManager::onGetUserDisplayName.Remove(m_nameAnswerToken);
    AUITopCanvas::OnDestroyed();
}

void PlayerInfoTopCanvas::OnActivated()
{
    AUITopCanvas::OnActivated();
    RefreshNameUI();
    RefreshAvatarUI();
    RefreshXPUI();
}

void PlayerInfoTopCanvas::OnFrame()
{
    if (m_nameDue)
        RefreshNameUI();
}

void PlayerInfoTopCanvas::SetVisible(bool visible)
{
    AUITopCanvas::SetVisible(visible);
    GetObject().SetActive(visible);
}

void PlayerInfoTopCanvas::OpenSettings()
{
    // Stands in when no settings popup is linked, so the button needs no null check.
    static NullSettingsPopup none;
    (m_settingsPopup ? *m_settingsPopup : none).Open();
}

void PlayerInfoTopCanvas::RefreshNameUI()
{
    m_nameDue = false;
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (m_nameText && profile)
        m_nameText->SetText(profile->displayName);
}

void PlayerInfoTopCanvas::RefreshAvatarUI()
{
    if (!m_avatarImage || m_assets == nullptr || m_datas == nullptr)
        return;
    // An index with no avatar leaves the present picture in place.
    if (const std::string* avatar = m_assets->GetAvatar(m_datas->avatarID()))
        m_avatarImage->sprite.texture = *avatar;
}

void PlayerInfoTopCanvas::RefreshXPUI()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return;
    const PlayerLevel level = LevelOf(profile->Experience());
    if (m_levelText)
        m_levelText->SetText(LocalizedText::Translate(kLevelTerm) + " " + std::to_string(level.level));
    if (m_expFillImage)
        m_expFillImage->SetFillAmount(level.fill);
}

} // namespace ostrel
