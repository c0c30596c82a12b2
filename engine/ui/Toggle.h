// An on/off control flipped by a tap while interactable; its check graphic draws only while on.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ostrel
{

class Toggle : public Selectable, public APointerClickHandler
{
public:
    Ref<AGraphic> graphic;
    // Raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnActivated() override;

private:
    void UpdateGraphic();

    bool m_isOn = false;
};

} // namespace ostrel
