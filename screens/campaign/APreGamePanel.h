// What the campaign hub asks of team set-up: opening it once a level is on the grid. Team set-up
// fills it; until then the null twin uncovers the screen the launch faded, so the loaded grid
// shows.
#pragma once

namespace ostrel
{

class APreGamePanel
{
public:
    virtual ~APreGamePanel() = default;
    // Opens team set-up on top of the history (not additive).
    virtual void Open() = 0;
};

class NullPreGamePanel final : public APreGamePanel
{
public:
    void Open() override;
};

} // namespace ostrel
