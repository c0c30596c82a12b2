// Builds the consent popup: a canvas of its own above every screen, a scrim, the title, accept,
// decline and the privacy policy link. The application root shows and hides it.
#pragma once

namespace ostrel
{

class GDPRPopup;
class Object;

struct GDPRPopupBuilder
{
    // Builds it under `root`, so that it stays across scene loads; the popup's object is left
    // inactive, its canvas active.
    static GDPRPopup& Build(Object& root);
};

} // namespace ostrel
