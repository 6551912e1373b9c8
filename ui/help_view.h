// The help over the map (F1 or H), and the first start's hint on how to begin
// and where the help is.
#pragma once

#include <allegro5/allegro_font.h>

#include <span>

#include "ui/help_text.h"

// A help as the view draws it: its intro, then its sections of lines in order
// (an empty one is left out).
struct HelpText {
    std::span<const char *const> intro;
    std::span<const HelpLine> sections[4];
};
// Where the help puts the page's own section (PAGE_HELP_LINES): nowhere on
// the desktop; in the page after the rest, or first on a touch device.
enum class PageHelp { none, after, first };
// The game's help, and the replay viewer's.
HelpText game_help(PageHelp page);
HelpText replay_help();

// Logical pixels on the display the game was laid out for. The view takes the
// largest of the game's fonts that lets it fit, and draws the smallest one
// smaller still where even that would not.
struct HelpLayout {
    const ALLEGRO_FONT *title_font, *font;
    float size; // the glyphs' size against their font's, at most 1
    float left, top, right, bottom;
    float row_height;
    float control_x, action_x; // the two columns' left edges
    float title_y, first_row_y, hint_y;
};

// The help view the desktop draws; the page shows the same text in its own
// dialog (page/controls.js), where a phone can scroll it.
HelpLayout help_layout(const HelpText &help);
void draw_help_view(const HelpText &help);

// The first start's hint: beside the pause sign, a sign says where the help
// is. The desktop shows it on a start whose settings say it never went, the
// page on a first visit.
void show_first_start_hint();
bool first_start_hint_shown();
void watch_first_start_hint(); // after each pass: the game has run, the hint goes for good
