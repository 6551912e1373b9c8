// The one notice for the player, counted down by passes so that it goes at
// the same pace whatever the display's refresh.
#include "ui/notice.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/panel_parts.h"
#include "ui/text.h"

static constexpr int NOTICE_PASSES = NOTICE_SECONDS * TICKS_PER_SECOND; // one tick a pass

static char notice[NOTICE_TEXT_SIZE]; // "" when none shows
static int passes_left;

void show_notice(const char *text) {
    std::snprintf(notice, sizeof notice, "%s", text);
    passes_left = NOTICE_PASSES;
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

void age_notice() {
    if (passes_left > 0 && --passes_left == 0) notice[0] = '\0';
}

const char *notice_text() {
    return notice;
}

// Centred a sixth of the way down, on a backdrop of the panels' colour, in the
// largest of the medium and small fonts that fits, and smaller still if need be.
void draw_notice() {
    if (notice[0] == '\0') return;
    static constexpr int MOST_LINES = 4;
    char lines[MOST_LINES][sizeof notice];
    int count = 0;
    for (const char *at = notice; *at && count < MOST_LINES; count++) {
        const char *end = std::strchr(at, '\n');
        const size_t length = end ? (size_t)(end - at) : std::strlen(at);
        std::memcpy(lines[count], at, length);
        lines[count][length] = '\0';
        at += end ? length + 1 : length;
    }
    const float width = (float)session.display_width;
    auto widest = [&](const ALLEGRO_FONT *font) {
        float most = 0;
        for (int k = 0; k < count; k++)
            most = std::max(most, text_width(font, lines[k]));
        return most;
    };
    const ALLEGRO_FONT *font = widest(font_medium) + 40 <= width ? font_medium : font_small;
    const float line = line_height(font);
    const float size = std::min(1.0f, (width - 8) / (widest(font) + line));
    const float half = (widest(font) + line) * size / 2;
    const float top = std::round((float)session.display_height / 6);
    al_draw_filled_rounded_rectangle(width / 2 - half, top, width / 2 + half,
                                     top + line * ((float)count + 0.5f) * size, PANEL_ROUNDING,
                                     PANEL_ROUNDING, PANEL_BG);
    for (int k = 0; k < count; k++)
        draw_text_sized(font, al_map_rgb(255, 255, 255), width / 2,
                        top + line * (0.25f + (float)k) * size, ALLEGRO_ALIGN_CENTRE, lines[k],
                        size);
}
