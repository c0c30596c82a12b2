// The one look of the game's screens: colours, the font, text sizes, node sizes and spacing.
// A screen is a component tree built in code by a builder beside the screen's class, over this
// theme; every shown text a template would author comes from content/l10n; screens of later work
// follow this. Positions are canvas units from the parent's centre, y up.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace ostrel
{

class Text;

struct UiTheme
{
    // A text's size in canvas units and its colour; every text uses the theme's font, centred.
    struct TextStyle
    {
        int fontSize;
        Color color;
    };

    static constexpr const char* kFont = "DejaVuSans";
    // The canvas every screen is laid out on (portrait).
    static constexpr Vec2 kScreenSize{540.0f, 960.0f};

    static constexpr Color kBackdrop = Color::FromRgb(0x1B2233);
    static constexpr Color kHubBackdrop = Color::FromRgb(0x264D2E);
    static constexpr Color kPopupFrame = Color::FromRgb(0x2B3245);
    // Dims the screens under a modal question.
    static constexpr Color kScrim = Color::FromRgb(0x000000, 0.8f);
    // A node that takes touches without being seen.
    static constexpr Color kTouchArea = Color::Clear();
    static constexpr Color kButton = Color::FromRgb(0x2F6B3A);
    static constexpr Color kBarTrack = Color::FromRgb(0x3A3F4F);
    static constexpr Color kBarFill = Color::FromRgb(0xE0B040);
    static constexpr Color kText = Color::White();

    static constexpr TextStyle kProductTitle{48, kText};
    static constexpr TextStyle kScreenTitle{36, kText};
    static constexpr TextStyle kModalTitle{32, kText};
    static constexpr TextStyle kPopupTitle{28, kText};
    static constexpr TextStyle kStatus{28, kText};
    static constexpr TextStyle kButtonLabel{24, kText};
    static constexpr TextStyle kMessage{22, kText};
    static constexpr TextStyle kCounter{20, kText};
    static constexpr TextStyle kFootnote{16, kText};

    // A one-line text box: the screen's width, one line of the largest style.
    static constexpr Vec2 kTextLineSize{kScreenSize.x, 60.0f};
    static constexpr Vec2 kButtonSize{220.0f, 70.0f};
    // From one button's centre to the next one's below it: the button and a gap of 30.
    static constexpr float kButtonStep = 100.0f;
    static constexpr Vec2 kPopupSize{460.0f, 420.0f};
    // Inside a popup of kPopupSize: its title's line and its closing button's line.
    static constexpr float kPopupTitleY = 150.0f;
    static constexpr float kPopupFooterY = -120.0f;
    // A full-screen panel's title line.
    static constexpr float kScreenTitleY = 300.0f;

    // Gives `text` the theme's font, `style` and a centred alignment.
    static void Apply(Text& text, TextStyle style);
};

} // namespace ostrel
