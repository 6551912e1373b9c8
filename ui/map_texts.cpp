// Choosing the map's texts: a greedy pass in order of importance, each text
// taken where it overlaps none taken before it.
#include "ui/map_texts.h"

#include <cstdio>
#include <cstring>

#include "game/state.h"
#include "ui/draw.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/map_view.h"
#include "ui/text.h"

// Logical pixels between a name and the body above which it stands.
static constexpr float NAME_GAP = 1;

static MapText chosen[MOST_MAP_TEXTS];
static int chosen_count;
static bool counts[STAR_COUNT], names[STAR_COUNT];

// Text widths asked of the font only when the text or the font changed: the
// page measures each through the browser.
struct Measured {
    const ALLEGRO_FONT *font;
    char text[STAR_NAME_SIZE];
    float width;
};
static Measured count_widths[STAR_COUNT], name_widths[STAR_COUNT];

static float measured(Measured &kept, const char *text) {
    const size_t length = std::strlen(text);
    if (length >= sizeof kept.text) return text_width(font_small, text); // too long to keep
    if (kept.font != font_small || std::strcmp(kept.text, text) != 0) {
        kept.font = font_small;
        std::memcpy(kept.text, text, length + 1);
        kept.width = text_width(font_small, text);
    }
    return kept.width;
}

const char *map_text_kind_name(MapTextKind kind) {
    switch (kind) {
    case MapTextKind::speed:
        return "speed";
    case MapTextKind::count:
        return "count";
    case MapTextKind::name:
        return "name";
    }
    return "unknown";
}

static bool overlaps_chosen(const ScreenBox &box) {
    for (int k = 0; k < chosen_count; k++)
        if (chosen[k].box.overlaps(box)) return true;
    return false;
}

// A display of the reference size or larger, at the whole galaxy, draws every
// count as it always has: the galaxies made for it space their stars wider
// than counts reach, and its pictures stay as they were.
static bool every_count_shown() {
    return map_view.zoom == 1 && session.display_width >= REFERENCE_WIDTH &&
           session.display_height >= REFERENCE_HEIGHT;
}

// Stars' counts of one kind of owner, in index order.
static void choose_counts(bool (*of)(int owner)) {
    const float line = line_height(font_small);
    for (int i = 0; i < star_count; i++) {
        if (!of(stars[i].owner)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d", stars[i].ships);
        const float half = measured(count_widths[i], text) / 2;
        const float x = map_view.to_screen_x(stars[i].x), top = star_count_top(i);
        const ScreenBox box{x - half, top, x + half, top + line};
        if (!every_count_shown() && overlaps_chosen(box)) continue;
        counts[i] = true;
        chosen[chosen_count++] = MapText{MapTextKind::count, i, box};
    }
}

static bool over_a_body(const ScreenBox &box) {
    for (int i = 0; i < star_count; i++)
        if (star_body_box(i).overlaps(box)) return true;
    return false;
}

// Names stand above their bodies, and only in a closer view than the whole
// galaxy, where the tooltip names the star under the pointer.
static void choose_names(bool (*of)(int owner)) {
    const float line = line_height(font_small);
    for (int i = 0; i < star_count; i++) {
        if (!of(stars[i].owner)) continue;
        const float half = measured(name_widths[i], stars[i].name) / 2;
        const float x = map_view.to_screen_x(stars[i].x);
        const float bottom = star_body_box(i).top - NAME_GAP;
        const ScreenBox box{x - half, bottom - line, x + half, bottom};
        if (overlaps_chosen(box) || over_a_body(box)) continue;
        names[i] = true;
        chosen[chosen_count++] = MapText{MapTextKind::name, i, box};
    }
}

static bool the_player(int owner) {
    return owner == PLAYER;
}
static bool an_empire(int owner) {
    return owner > PLAYER;
}
static bool nobody(int owner) {
    return owner == NEUTRAL;
}

void lay_out_map_texts() {
    chosen_count = 0;
    std::memset(counts, 0, sizeof counts);
    std::memset(names, 0, sizeof names);
    chosen[chosen_count++] = MapText{MapTextKind::speed, NO_STAR, speed_figure_box()};
    for (bool (*of)(int) : {the_player, an_empire, nobody})
        choose_counts(of);
    if (map_view.zoom > 1)
        for (bool (*of)(int) : {the_player, an_empire, nobody})
            choose_names(of);
}

bool count_shown(int star) {
    return counts[star];
}

bool name_shown(int star) {
    return names[star];
}

int map_text_count() {
    return chosen_count;
}

const MapText &map_text(int k) {
    return chosen[k];
}
