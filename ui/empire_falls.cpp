// Falls told once each: the notices on the map and the end of the match.
#include "ui/empire_falls.h"

#include <algorithm>
#include <cstdio>

#include "game/history.h"
#include "game/state.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/overlay.h"
#include "ui/screen_state.h"
#include "ui/signs.h"
#include "ui/spoken.h"

static uint32_t story_seen;              // history.story when last looked at
static uint64_t fall_told[EMPIRE_SLOTS]; // the fall tick already told, per empire
static bool victory_told;                // the victory as it stands has been told
static int notice_passes[EMPIRE_SLOTS];  // passes left for each fall's line
static uint64_t end_tick;                // the event of the open end view

static bool victory_now() {
    if (!history.standing[PLAYER]) return false;
    for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++)
        if (history.standing[e]) return false;
    return true;
}

static void end_match(OverlayView view, uint64_t at) {
    end_tick = at;
    pause_map();
    overlay_open(view);
}

void watch_falls() {
    if (history.story != story_seen) { // what this story holds already is old news
        story_seen = history.story;
        std::copy_n(history.header.fell_at, EMPIRE_SLOTS, fall_told);
        std::fill_n(notice_passes, EMPIRE_SLOTS, 0);
        victory_told = victory_now();
        return;
    }
    for (int e = 1; e < EMPIRE_SLOTS; e++) {
        notice_passes[e] = std::max(notice_passes[e] - 1, 0);
        const uint64_t fell = history.header.fell_at[e];
        if (fell == fall_told[e]) continue;
        fall_told[e] = fell;
        if (fell == 0) continue; // it stands again: a later fall is news again
        if (e == 1) {
            end_match(OverlayView::defeat, fell);
            speak_end(false);
        } else {
            notice_passes[e] = FALL_NOTICE_PASSES;
            speak_fall(e);
        }
    }
    const bool victory = victory_now();
    if (victory && !victory_told) {
        end_match(OverlayView::victory, tick);
        speak_end(true);
    }
    victory_told = victory;
}

uint64_t match_end_tick() {
    return end_tick;
}

int fall_notice_passes(int empire) {
    return notice_passes[empire];
}

// A sign near the top of the map, a line per recent fall led by the
// empire's colour.
void draw_fall_notices(float top) {
    char lines[EMPIRE_SLOTS][80];
    Sign falls;
    for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++) {
        if (notice_passes[e] == 0) continue;
        std::snprintf(lines[e], sizeof lines[e], "%s %s %s", TEXT_THE, empire_name(e),
                      TEXT_EMPIRE_FELL);
        falls.add(lines[e], sign_white(), e);
    }
    if (falls.count > 0) put_sign(falls, (float)session.display_width / 2, top);
}
