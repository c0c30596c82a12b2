// Builds the information popup: a titled frame with a message and an OK button that closes it.
// Its title and message show the terms the UI manager gives it when it opens.
#pragma once

namespace ostrel
{

class InformationPopup;
class Object;

struct InformationPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static InformationPopup& Build(Object& canvas);
};

} // namespace ostrel
