#include "screens/campaign/APreGamePanel.h"

#include "framework/FXManager.h"

namespace ostrel
{

void NullPreGamePanel::Open()
{
    if (FXManager* fade = FXManager::Instance())
        fade->FadeOut();
}

} // namespace ostrel
