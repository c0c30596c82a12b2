// Builds the popup of what changed in this version: a titled frame with a close button.
#pragma once

namespace ostrel
{

class ChangelogPopup;
class Object;

struct ChangelogPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static ChangelogPopup& Build(Object& canvas);
};

} // namespace ostrel
