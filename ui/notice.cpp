// The one notice for the player, counted down by passes so that it goes at
// the same pace whatever the display's refresh.
#include "ui/notice.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/signs.h"
#include "ui/spoken.h"

// Keeps one message and a countdown, both overwritten by each new notice. Ageing lowers the count
// once a pass and empties the text when it reaches zero; drawing looks only at the text, so an
// empty string is what hides the sign. The load functions turn a LoadReport into one of these
// messages.
static char notice[NOTICE_TEXT_SIZE]; // "" when none shows
static int passes_left;

void show_notice(const char *text, int seconds) {
    // Longer text is cut to 511 bytes, still terminated.
    std::snprintf(notice, sizeof notice, "%s", text);
    passes_left = seconds * TICKS_PER_SECOND; // one tick a pass
    speak_notice(notice);
}

void tell_load(const LoadReport &report) {
    char text[sizeof notice];
    switch (report.outcome) {
    case LoadOutcome::no_save:
    case LoadOutcome::loaded:
        return;
    case LoadOutcome::replay_afresh:
        show_notice(TEXT_REPLAY_AFRESH);
        return;
    case LoadOutcome::rebuilt:
        show_notice(TEXT_SAVE_REBUILT);
        return;
    case LoadOutcome::kept_aside:
        break;
    }
    // With no name for the kept save, the two-line message below can't be built.
    if (report.save_aside[0] == '\0') {
        show_notice(TEXT_SAVE_LOST);
        return;
    }
    const char *place = resources.save_place ? resources.save_place : TEXT_GAME_FOLDER;
    if (report.replay_aside[0] != '\0')
        std::snprintf(text, sizeof text, "%s\n%s %s %s %s %s %s", TEXT_SAVE_REFUSED, TEXT_KEPT_AS,
                      report.save_aside, TEXT_AND, report.replay_aside, TEXT_IN, place);
    else
        std::snprintf(text, sizeof text, "%s\n%s %s %s %s", TEXT_SAVE_REFUSED, TEXT_KEPT_AS,
                      report.save_aside, TEXT_IN, place);
    show_notice(text);
}

void tell_asked_load(const LoadReport &report) {
    if (report.outcome == LoadOutcome::loaded)
        show_notice(TEXT_GAME_LOADED, KEY_NOTICE_SECONDS);
    else if (report.outcome == LoadOutcome::no_save)
        show_notice(TEXT_NOTHING_TO_LOAD, KEY_NOTICE_SECONDS);
    else
        tell_load(report);
}

void age_notice() {
    // The first test keeps the count from falling below zero while nothing shows.
    if (passes_left > 0 && --passes_left == 0) notice[0] = '\0';
}

const char *notice_text() {
    return notice;
}

void draw_notice() {
    if (notice[0] == '\0') return;
    char lines[sizeof notice];
    // Splitting overwrites each newline with a terminator, so it works on a copy; the notice
    // itself must stay whole for the next frame.
    std::memcpy(lines, notice, sizeof lines);
    Sign sign;
    char *line = lines;
    for (char *end; (end = std::strchr(line, '\n')); line = end + 1) {
        *end = '\0';
        sign.add(line, sign_white());
    }
    // The last line has no newline to end it: "a\nb" adds a in the loop and b here.
    sign.add(line, sign_white());
    put_sign(sign, (float)session.display_width / 2, std::round((float)session.display_height / 6));
}
