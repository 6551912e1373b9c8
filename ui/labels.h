// Every text the interface draws, stated once: the panels' and tooltip's
// labels below, the star names (game/state.h), and whole numbers in decimal.
// The page's typeface holds the glyphs of exactly these texts (cut at build
// time from what for_each_drawn_text gives), so a label drawn without being
// named here would be missing from it.
#pragma once

#include "game/state.h"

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
    LABEL(TEXT_REASSIGN_ALL, "Reasign ALL Standing Orders To Destination")

#define STARHOLD_DEFINE_LABEL(name, text) inline constexpr char name[] = text;
STARHOLD_LABELS(STARHOLD_DEFINE_LABEL)
#undef STARHOLD_DEFINE_LABEL

// Every character a whole number written in decimal can hold.
inline constexpr char NUMBER_CHARACTERS[] = "-0123456789";

// Calls draw(text) for every label, every star name and NUMBER_CHARACTERS.
template <class Draw> void for_each_drawn_text(Draw draw) {
#define STARHOLD_DRAW_LABEL(name, text) draw(name);
    STARHOLD_LABELS(STARHOLD_DRAW_LABEL)
#undef STARHOLD_DRAW_LABEL
    for (const char *name : STAR_NAMES)
        draw(name);
    draw(NUMBER_CHARACTERS);
}
