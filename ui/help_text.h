// The help, stated once: the desktop's help view (F1 or H) draws it, and the
// page's Help dialog (its strip's Help, F1 or H there) shows it. A line with
// no action is a heading.
#pragma once

#include "ui/key_names.h"

// Constant tables hold the help's wording, apart from the code that measures and draws it. Rows
// pair a control with what it does, and the array order is the order on screen. Keyboard play
// comes in three pieces because its key names depend on the settings: keyboard_help in
// ui/help_view.cpp joins the heading, the actions and the panel rows each time it is called.
// game_help and replay_help there hand the tables on as spans, so a table can grow without a count
// to update. The view draws each string on one line and never wraps it, so a long string widens
// the whole panel.
struct HelpLine {
    // Must not be null: the view measures and draws it unchecked. An unnamed key therefore gets an
    // empty string. Only the pointer is kept, so the text must outlive the row.
    const char *control;
    // An empty string is no substitute for null here: the row would then count as an ordinary one,
    // in the ordinary colour. A heading's own width is not measured, so keep it shorter than the
    // widest row.
    const char *action; // null for a heading
};

// How to begin and how a match ends, as the view breaks the lines.
inline constexpr const char *HELP_INTRO[] = {
    "You are the blue empire: a light ring marks your stars, and a crown your capital,",
    "Sol. Eleven computer empires fight you and each other. The game opens paused, as",
    "the sign at the top says: a right click on empty space starts it.",
    "Pick one of your stars, then a target: your own stars at any distance, or any",
    "star within range of one of yours (the line you drag turns green).",
    "An empire falls when it holds no star and has no fleet in flight. You win when",
    "every computer empire has fallen, and lose when your own empire falls.",
};

// Each row adds a row's height to the view: these 25 with the 7 intro lines make 32, and keyboard
// play's 13 bring that to 45, which may push the view to a smaller font. The command letters named
// here (D, S, L, N, G, C, M, I, H) are fixed text, which holds because key_name's table offers
// none of them to the settings.
inline constexpr HelpLine HELP_LINES[] = {
    {"Mouse", nullptr},
    {"Right click on empty space", "pause or resume"},
    {"Left click on empty space", "pause"},
    {"Click one of your stars, then a target", "left: fleet dispatch panel; right: standing order"},
    {"Click the source again", "cancel its standing order"},
    {"Hold \u25c0 or \u25b6 in the dispatch panel", "lower or raise the amount"},
    {"Wheel", "zoom in or out about the pointer, up to four times"},
    {"Point at a fleet", "its owner, ships, destination and time to arrival"},
    {"Keys", nullptr},
    {"Keypad digits, Backspace, Tab, Enter", "type amounts in the open panel"},
    {"Digits above the letters", "nothing: click the panel's own digits instead"},
    {"+ and \u2212 (keypad or main keyboard)",
     "fleets faster / slower: fewer or more ticks a step, top left"},
    {"Arrow keys, Home", "pan the zoomed map, back to the whole galaxy"},
    {"D", "autopilot: the computer plays your stars too"},
    {"S, L", "save, load game.sav"},
    {"N", "save, then start a new galaxy"},
    {"G", "standings: every empire's stars, ships and a graph"},
    {"C", "colour-blind marks: a shape per empire, and a palette for them"},
    {"M", "sound off or on"},
    {"I", "spoken: your stars and ships, your rank, the fleets coming at you"},
    {"F1 or H", "this help; a click, F1, H or Escape closes it"},
    {"Escape", "save and stop playing"},
    {"Panels", nullptr},
    {"Fleet dispatch panel", "choose an amount (digits, %, the bar, Kill, Chase), send"},
    {"Standing-order panel", "the source keeps sending its surplus above If Over"},
};

// Keyboard play (ui/keyboard_play.h): its heading, what each of its keys does
// (in KeyAction's order, the key as the settings name it), then the keys that
// work the open panel.
inline constexpr HelpLine KEYBOARD_HELP_HEADING = {"Keyboard play (keys set in the settings file)",
                                                   nullptr};
// keyboard_help reads this by KeyAction index up to KEY_ACTIONS, so a new action needs its text at
// the same position. The array takes its size from its entries, so the compiler does not notice a
// missing one, and the loop would read past the end. Index 1 is KEY_PAUSE: with the default keys
// its row reads "Space", "pause or resume".
inline constexpr const char *KEYBOARD_HELP_ACTIONS[] = {
    "keyboard play on or off",
    "pause or resume",
    "pick your stars in turn, nearest the last picked first",
    "pick your stars in turn, most ships first",
    "pick the stars in reach of the source in turn, nearest first",
    "find a star by the start of its name; Enter picks it",
    "open the fleet dispatch panel on the picked pair",
    "open the standing-order panel on the picked pair",
    "let go of the picked source",
};
// These keys are fixed in panel_key and keyboard_play_key, not set by the player, so they are
// written out here. The buffer in keyboard_help is sized from this table and grows with it.
inline constexpr HelpLine KEYBOARD_HELP_LINES[] = {
    {"Arrow keys (and Tab in the dispatch panel)", "move the panel's yellow focus"},
    {"Enter", "press the focused control (on Send or Order: as ever)"},
    {"Digits above the letters", "type as the keypad's with main_digits=1 in the settings"},
};

// The replay viewer's help (F1 or H while watching).
inline constexpr const char *REPLAY_HELP_INTRO[] = {
    "A match replayed from its start as it was played; your own game waits unchanged.",
};

// A table of its own, because the same keys differ here: Left and Right move through time instead
// of panning the map. It is the replay help's only section, 12 rows under a one-line intro.
inline constexpr HelpLine REPLAY_HELP_LINES[] = {
    {"Watching a replay", nullptr},
    {"Space, or the button left of the time line", "play or pause"},
    {"Click on the time line", "jump to that moment"},
    {"Left, Right", "10 seconds back, on"},
    {"Down, Up", "a minute back, on"},
    {"Home, End", "the start, the end"},
    {"+ and \u2212 (keypad or main keyboard)", "faster / slower"},
    {"Click a star", "its range line; a click elsewhere lets it go"},
    {"Wheel", "zoom in or out about the pointer"},
    {"C", "colour-blind marks: a shape per empire, and a palette for them"},
    {"F1 or H", "this help; a click, F1, H or Escape closes it"},
    {"Escape", "stop watching"},
};

// The page's own: touch and the control strip.
inline constexpr HelpLine PAGE_HELP_LINES[] = {
    {"Touch", nullptr},
    {"Tap", "left click there"},
    {"Hold a finger still half a second, then lift", "right click there"},
    {"Hold a finger on a fleet", "its label; lifting the finger clicks nothing"},
    {"Tap with two fingers", "right click at the first finger"},
    {"Drag a finger", "the pointer with the left button held (the range line follows)"},
    {"Finger on \u25c0 or \u25b6 in the dispatch panel", "held button: the amount keeps changing"},
    {"Pinch with two fingers", "zoom in or out"},
    {"Move two fingers together", "pan the zoomed map"},
    {"Control strip", nullptr},
    {"Its buttons", "each does what its key does, as its tooltip says"},
    {"More", "the buttons a narrow strip has no room for"},
    {"F6", "from the map to the strip and back; Escape there: back to the map"},
    {"Screen reader", "speaks what happens, each star picked, and I's summary"},
};
