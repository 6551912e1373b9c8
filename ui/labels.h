// Every text the interface draws, stated once: the panels' and tooltip's
// labels below, the star names (game/state.h), the empires' names, the help
// (ui/help_text.h), and whole numbers in decimal.
// The page's typeface holds the glyphs of exactly these texts (cut at build
// time from what for_each_drawn_text gives), so a label drawn without being
// named here would be missing from it.
#pragma once

#include <span>

#include "game/state.h"
#include "ui/help_text.h"

// Keeps interface text in one table of name and string pairs that is expanded twice: once into
// named constants for drawing code, and once into calls that hand the same strings to a callback.
// A row added here therefore reaches both uses, while a literal written straight into drawing code
// reaches neither. Empire names, star names and help lines live in ordinary arrays, which
// for_each_drawn_text walks after the table. Text joined at run time from these pieces stays
// covered, as when the N key puts a save result above TEXT_NEW_GALAXY. The walk keeps no state and
// filters nothing, so the callback does the collecting.
#define STARHOLD_LABELS(LABEL)                                                                     \
    LABEL(TEXT_KILL, "Kill")                                                                       \
    LABEL(TEXT_CHASE, "Chase")                                                                     \
    LABEL(TEXT_NO_RETREAT, "No Retreat")                                                           \
    LABEL(TEXT_SEND, "Send")                                                                       \
    LABEL(TEXT_PERCENT, "%")                                                                       \
    LABEL(TEXT_INSTANT_BOX, "Instant % Box")                                                       \
    LABEL(TEXT_INSTANT_BAR, "instant % Bar")                                                       \
    LABEL(TEXT_CLEAR, "Clear")                                                                     \
    LABEL(TEXT_CLOSE, "X")                                                                         \
    LABEL(TEXT_TO, "to")                                                                           \
    LABEL(TEXT_PRODUCTION, "Production")                                                           \
    LABEL(TEXT_SHIPS, "Ships")                                                                     \
    LABEL(TEXT_IN_RANGE, "In Range")                                                               \
    LABEL(TEXT_YES, "Yes")                                                                         \
    LABEL(TEXT_NO, "No")                                                                           \
    LABEL(TEXT_IF_OVER, "If Over")                                                                 \
    LABEL(TEXT_STOP_ALL, "Stop All")                                                               \
    LABEL(TEXT_BUMP, "Bump")                                                                       \
    LABEL(TEXT_ORDER, "Order")                                                                     \
    LABEL(TEXT_REASSIGN_ALL, "Reasign ALL Standing Orders To Destination")                         \
    LABEL(TEXT_STANDINGS, "Standings")                                                             \
    LABEL(TEXT_VICTORY, "Victory")                                                                 \
    LABEL(TEXT_DEFEAT, "Defeat")                                                                   \
    LABEL(TEXT_MATCH_TIME, "Match time")                                                           \
    LABEL(TEXT_TIME_TAKEN, "Time taken")                                                           \
    LABEL(TEXT_TIME_SURVIVED, "Time survived")                                                     \
    LABEL(TEXT_EMPIRE, "Empire")                                                                   \
    LABEL(TEXT_STARS, "Stars")                                                                     \
    LABEL(TEXT_PEAK, "Peak")                                                                       \
    LABEL(TEXT_ON_STARS, "On stars")                                                               \
    LABEL(TEXT_IN_FLIGHT, "In flight")                                                             \
    LABEL(TEXT_FELL_AT, "Fell at")                                                                 \
    LABEL(TEXT_MINUTES, "min")                                                                     \
    LABEL(TEXT_STARS_HELD, "Stars held")                                                           \
    LABEL(TEXT_CLOCK_SEPARATOR, ":")                                                               \
    LABEL(TEXT_THE, "The")                                                                         \
    LABEL(TEXT_EMPIRE_FELL, "empire has fallen")                                                   \
    LABEL(TEXT_STANDINGS_HINT, "G, Escape or a click closes this view")                            \
    LABEL(TEXT_END_HINT, "A click or Escape to watch on, N for a new galaxy")                      \
    LABEL(TEXT_HELP, "Help")                                                                       \
    LABEL(TEXT_HELP_HINT, "A click, F1, H or Escape closes the help")                              \
    LABEL(TEXT_HELP_WHERE, "F1 shows the help")                                                    \
    LABEL(TEXT_HELP_WHERE_PAGE, "The strip's Help shows the help")                                 \
    LABEL(TEXT_SAVE_REBUILT, "The saved game was damaged; it was rebuilt from its replay")         \
    LABEL(TEXT_SAVE_REFUSED, "The saved game could not be read, nor rebuilt from its replay")      \
    LABEL(TEXT_SAVE_LOST, "The saved game could not be read; the game goes on without it")         \
    LABEL(TEXT_KEPT_AS, "Kept as")                                                                 \
    LABEL(TEXT_AND, "and")                                                                         \
    LABEL(TEXT_IN, "in")                                                                           \
    LABEL(TEXT_GAME_FOLDER, "the game's folder")                                                   \
    LABEL(TEXT_BROWSER_STORAGE, "this browser's storage")                                          \
    LABEL(TEXT_REPLAY_AFRESH,                                                                      \
          "This game's replay did not lead to its save; it records afresh from here")              \
    LABEL(TEXT_SPEED_UNIT, "ticks a step")                                                         \
    LABEL(TEXT_PAUSED_SIGN, "Paused: a right click on empty space runs the game")                  \
    LABEL(TEXT_PAUSED_SIGN_PAGE, "Paused: press Resume, or hold a finger on empty space")          \
    LABEL(TEXT_SHIPS_ABOARD, "ships")                                                              \
    LABEL(TEXT_SECONDS, "s")                                                                       \
    LABEL(TEXT_GAME_SAVED, "Game saved")                                                           \
    LABEL(TEXT_SAVE_FAILED, "The game could not be saved")                                         \
    LABEL(TEXT_GAME_LOADED, "Saved game loaded")                                                   \
    LABEL(TEXT_NOTHING_TO_LOAD, "There is no saved game to load")                                  \
    LABEL(TEXT_NEW_GALAXY, "A new galaxy")                                                         \
    LABEL(TEXT_AUTOPILOT_ON, "Autopilot on")                                                       \
    LABEL(TEXT_AUTOPILOT_OFF, "Autopilot off")                                                     \
    LABEL(TEXT_SOUND_ON, "Sound on")                                                               \
    LABEL(TEXT_SOUND_OFF, "Sound off")                                                             \
    LABEL(TEXT_MARKS_ON, "Colour-blind marks on")                                                  \
    LABEL(TEXT_MARKS_OFF, "Colour-blind marks off")                                                \
    LABEL(TEXT_KEYBOARD_PLAY_ON, "Keyboard play on")                                               \
    LABEL(TEXT_KEYBOARD_PLAY_OFF, "Keyboard play off")                                             \
    LABEL(TEXT_FIND_OWN, "Find your star:")                                                        \
    LABEL(TEXT_FIND_TARGET, "Find a target:")                                                      \
    LABEL(TEXT_FIND_NONE, "No star starts so")                                                     \
    LABEL(TEXT_KEY_NAMES, "ABCDEFGHIJKLMNOPQRSTUVWXYZ Space Enter End")                            \
    LABEL(TEXT_TYPED_LETTERS, "abcdefghijklmnopqrstuvwxyz")                                        \
    LABEL(TEXT_PICKED, "Picked")

// Turns a row into a constant, so LABEL(TEXT_KILL, "Kill") becomes an array of five chars, the
// closing null included. Being inline, the constant is one object shared by all sources that
// include this header, not a copy in each. The semicolon belongs to the macro because the rows
// have no separator between them.
#define STARHOLD_DEFINE_LABEL(name, text) inline constexpr char name[] = text;
// This expansion has to stand above for_each_drawn_text: the template names the constants
// directly, and such names are looked up where the template is written, not where it is used.
STARHOLD_LABELS(STARHOLD_DEFINE_LABEL)
#undef STARHOLD_DEFINE_LABEL

// Each empire by its colour, as the standings and the notices name it: a
// name per palette (ui/colours.h), the game's own and the colour-blind marks'.
inline constexpr const char *EMPIRE_NAMES[EMPIRE_SLOTS] = {
    "Neutral", "Blue (you)", "Crimson", "Green", "Pink", "Yellow", "Orange",
    "Violet",  "Cyan",       "Red",     "Lime",  "Tan",  "Brown"};
// Shares its index with EMPIRE_NAMES, so a slot must mean the same empire in both: slot 2 is
// Crimson there and Plum here, while slot 3 is Green in both. Both lists now hold thirteen names.
// One name more than EMPIRE_SLOTS would not compile, but one too few would leave a null pointer
// that the loops below pass to draw unchecked.
inline constexpr const char *MARKS_EMPIRE_NAMES[EMPIRE_SLOTS] = {
    "Neutral", "Blue (you)", "Plum", "Green", "Lavender", "Cream",   "Orange",
    "Grey",    "Cyan",       "Rust", "Lime",  "Blush",    "Charcoal"};

// Every character a whole number written in decimal can hold.
inline constexpr char NUMBER_CHARACTERS[] = "-0123456789";

// Calls draw(text) for every label, every star name and NUMBER_CHARACTERS.
template <class Draw> void for_each_drawn_text(Draw draw) {
// The second reading of a row ignores the text and passes the constant by its name, so what the
// callback sees is exactly what drawing code uses.
#define STARHOLD_DRAW_LABEL(name, text) draw(name);
    // Labels arrive as char arrays and the tables below as const char pointers, so the callback
    // must accept both; a parameter of type const char * does.
    STARHOLD_LABELS(STARHOLD_DRAW_LABEL)
#undef STARHOLD_DRAW_LABEL
    for (const char *name : STAR_NAMES)
        draw(name);
    // Handed over by itself, so the capital's name is covered whether or not STAR_NAMES holds it.
    draw(PLAYER_CAPITAL_NAME);
    // Both palettes' names are given whichever one is showing, since the marks can be switched
    // during play and either set may then be drawn.
    for (const char *name : EMPIRE_NAMES)
        draw(name);
    // Names common to both palettes, such as Orange in slot 6, reach the callback twice, so it
    // must put up with repeats.
    for (const char *name : MARKS_EMPIRE_NAMES)
        draw(name);
    // The callback is captured by reference, so one object receives the help texts and all the
    // others, and a count kept inside it runs on. That object is itself a copy of the caller's
    // argument and is not returned, so results must be written through a reference or pointer the
    // callback holds.
    const auto draw_help = [&draw](std::span<const char *const> intro,
                                   std::span<const HelpLine> lines) {
        // An empty intro simply runs no turns, but each entry present must be a real string, as
        // nothing here tests for null.
        for (const char *line : intro)
            draw(line);
        for (const HelpLine &line : lines) {
            // Unlike the action, the control is passed without a test, so a help line must always
            // have one.
            draw(line.control);
            // A line may have no action, marked by a null pointer; without this test the callback
            // would be given null in place of a string.
            if (line.action) draw(line.action);
        }
    };
    // Within each help call the intro strings come first, then each line's control followed by its
    // action.
    draw_help(HELP_INTRO, HELP_LINES);
    draw_help(REPLAY_HELP_INTRO, REPLAY_HELP_LINES);
    // The heading is a single HelpLine outside the KEYBOARD_HELP_LINES array, so a pointer and a
    // length of 1 make it a list of one, with an empty intro before it. Dropping this call would
    // leave its text out of the walk.
    draw_help({}, {&KEYBOARD_HELP_HEADING, 1});
    // The actions are plain strings with no control beside them, so they travel through the intro
    // parameter, which takes just such a list.
    draw_help(KEYBOARD_HELP_ACTIONS, KEYBOARD_HELP_LINES);
    // Numbers are formatted while the game runs, so no table can list them whole; their characters
    // are enough, as 407 needs only 4, 0 and 7.
    draw(NUMBER_CHARACTERS);
}
