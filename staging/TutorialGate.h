// What the battlefield asks of the tutorial: whether a step blocks the player's input. The
// tutorial fills it; until then the null twin never blocks.
#pragma once

namespace ostrel
{

class ATutorialGate
{
public:
    virtual ~ATutorialGate() = default;
    virtual bool isTutoBlocking() const = 0;
};

class NullTutorialGate final : public ATutorialGate
{
public:
    bool isTutoBlocking() const override { return false; }
};

} // namespace ostrel
