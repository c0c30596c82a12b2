// Builds the events screen: a backdrop under its title.
#pragma once

namespace ostrel
{

class EventPanel;
class Object;

struct EventPanelBuilder
{
    // Under the UI manager's canvas node `canvas`.
    static EventPanel& Build(Object& canvas);
};

} // namespace ostrel
