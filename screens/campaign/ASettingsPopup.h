// What the player-info bar asks of the settings popup: to show it. The settings screen fills it;
// until then the null twin shows nothing.
#pragma once

namespace ostrel
{

class ASettingsPopup
{
public:
    virtual ~ASettingsPopup() = default;
    // Shows the settings popup at once (closing the popup shown before, never queued).
    virtual void Open() = 0;
};

class NullSettingsPopup final : public ASettingsPopup
{
public:
    void Open() override {}
};

} // namespace ostrel
