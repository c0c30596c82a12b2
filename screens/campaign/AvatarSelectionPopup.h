// The avatar choice: one button a picture of the avatars; the saved avatar's button is the one
// that cannot be pressed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"

#include <vector>

namespace ostrel
{

class GameDatas;

class AvatarSelectionPopup : public AClosablePopup
{
public:
    // Raised after every selection, saved or only shown: the avatar pictures redraw.
    static inline Event<> onAvatarChanged;

    // Authored.
    Ref<PushButton> m_closeModalButton;
    Ref<RectTransform> m_avatarLayoutRectTFM;
    // One a picture of the avatars, in their order.
    std::vector<Ref<PushButton>> m_listAvatarBtn;
    // The saved avatar index; not owned, must outlive the popup.
    GameDatas* m_datas = nullptr;

    // Marks `idAvatar`'s button as the chosen one; with `setAvatar` it becomes the saved avatar.
    void SelectAvatar(int idAvatar, bool setAvatar);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnActivated() override;

private:
    EventToken m_closeModalToken = 0;
    std::vector<EventToken> m_avatarTokens;
};

} // namespace ostrel
