/*
 * Turns the bar's visibility flag into a slide between its two positions.
 */
#include "screens/campaign/OptionsTopCanvas.h"

namespace ostrel
{

void OptionsTopCanvas::SetVisible(bool visible)
{
    AUITopCanvas::SetVisible(visible);
    if (m_posLerp)
        m_posLerp->SetPos(visible ? kShownPos : kHiddenPos, false);
}

} // namespace ostrel
