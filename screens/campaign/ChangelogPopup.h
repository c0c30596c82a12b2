// What changed in this version, shown to players past the first tutorial phase who have not won
// a level yet. A full-screen button behind it closes it like its close button.
#pragma once

#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"

namespace ostrel
{

class ChangelogPopup : public AClosablePopup
{
public:
    // Authored.
    Ref<PushButton> m_modalCloseButton;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    EventToken m_modalCloseToken = 0;
};

} // namespace ostrel
