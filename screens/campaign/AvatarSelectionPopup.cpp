/*
 * Turns a press on an avatar button into the saved avatar and disables that button, so the current
 * choice cannot be pressed again. Activation runs the same SelectAvatar path without saving, and
 * both routes end in onAvatarChanged. Buttons, avatar ids and stored tokens share one index.
 */
#include "screens/campaign/AvatarSelectionPopup.h"

#include "framework/ApplicationManager.h"
#include "progression/GameDatas.h"

#include <cstddef>

namespace ostrel
{

void AvatarSelectionPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (m_closeModalButton)
        m_closeModalToken = m_closeModalButton->onClick.Add(*this, [this] { Close(); });
    for (std::size_t index = 0; index < m_listAvatarBtn.size(); ++index)
    {
        const int avatar = static_cast<int>(index);
        PushButton* button = m_listAvatarBtn[index].Get();
        // An empty slot still stores a 0, keeping m_avatarTokens in step with m_listAvatarBtn;
        // OnDestroyed pairs the two by index.
        m_avatarTokens.push_back(
            button ? button->onClick.Add(*this, [this, avatar] { SelectAvatar(avatar, true); }) : 0);
    }
}

void AvatarSelectionPopup::OnDestroyed()
{
    if (m_closeModalButton)
        m_closeModalButton->onClick.Remove(m_closeModalToken);
    for (std::size_t index = 0; index < m_avatarTokens.size() && index < m_listAvatarBtn.size(); ++index)
        if (PushButton* button = m_listAvatarBtn[index].Get())
            button->onClick.Remove(m_avatarTokens[index]);
    AClosablePopup::OnDestroyed();
}

void AvatarSelectionPopup::OnActivated()
{
    AClosablePopup::OnActivated();
    // Without m_datas, avatar 0 is shown as chosen.
    SelectAvatar(m_datas ? m_datas->avatarID() : 0, false);
}

void AvatarSelectionPopup::SelectAvatar(int idAvatar, bool setAvatar)
{
    for (std::size_t index = 0; index < m_listAvatarBtn.size(); ++index)
        if (PushButton* button = m_listAvatarBtn[index].Get())
            button->SetInteractable(static_cast<int>(index) != idAvatar);
    if (setAvatar && m_datas != nullptr)
    {
        m_datas->SetAvatarID(idAvatar);
        ApplicationManager::SaveGameDatas();
    }
    onAvatarChanged.Invoke();
}

} // namespace ostrel
