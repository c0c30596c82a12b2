// Builds the network alert: a darkening veil over the screen and a panel at its top with the
// message and a dismiss button.
#pragma once

namespace ostrel
{

class NetworkAlertPopup;
class Object;

struct NetworkAlertPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static NetworkAlertPopup& Build(Object& canvas);
};

} // namespace ostrel
