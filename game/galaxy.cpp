// Galaxy generation, capital placement, travel range and the new-game reset.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "game/rules.h"
#include "game/state.h"

// Displays smaller than the reference display shrink the star spacing so that 200 stars
// still fit; on the reference display and larger it stays 80 by 60 pixels.
static float spacing_scale() {
    return std::min({1.0f, (float)session.display_width / (float)REFERENCE_WIDTH,
                     (float)session.display_height / (float)REFERENCE_HEIGHT});
}

// Capitals are kept apart by a distance that scales with the width, but on
// displays wider than 16:9 the height is what limits how many fit.
static double capital_spacing() {
    float c = session.ui_scale;
    const float by_height = (float)session.display_height / (float)REFERENCE_HEIGHT;
    if (by_height < c) c = by_height;
    return (double)c * 416.6666666666667;
}

// Stars placed so far, bucketed in cells at least as large as the spacing.
// Coordinates are whole and never negative, so any star closer than the
// spacing on both axes lies in the 3x3 cells around a candidate; the spacing
// test itself is unchanged, it just skips stars that cannot fail it.
struct PlacementGrid {
    static constexpr int MAX_CELLS = 65536;
    int cell_w, cell_h; // pixels
    int columns, rows;
    int16_t head[MAX_CELLS];  // first star in the cell, -1 = none
    int16_t next[STAR_COUNT]; // next star in the same cell, -1 = none
};
static PlacementGrid grid;

static void grid_start(int max_x, int max_y, float min_dx, float min_dy) {
    grid.cell_w = std::max(1, (int)std::ceil(min_dx));
    grid.cell_h = std::max(1, (int)std::ceil(min_dy));
    for (;;) {
        grid.columns = max_x / grid.cell_w + 1;
        grid.rows = max_y / grid.cell_h + 1;
        if ((int64_t)grid.columns * grid.rows <= PlacementGrid::MAX_CELLS) break;
        grid.cell_w *= 2;
        grid.cell_h *= 2;
    }
    std::fill(grid.head, grid.head + grid.columns * grid.rows, (int16_t)-1);
}

static void grid_add(int star, int x, int y) {
    const int cell = (y / grid.cell_h) * grid.columns + x / grid.cell_w;
    grid.next[star] = grid.head[cell];
    grid.head[cell] = (int16_t)star;
}

static bool too_close(int x, int y, float min_dx, float min_dy) {
    const int cx = x / grid.cell_w, cy = y / grid.cell_h;
    for (int row = std::max(0, cy - 1); row <= std::min(grid.rows - 1, cy + 1); row++) {
        for (int column = std::max(0, cx - 1); column <= std::min(grid.columns - 1, cx + 1);
             column++) {
            for (int j = grid.head[row * grid.columns + column]; j >= 0; j = grid.next[j])
                if (std::fabs((float)x - stars[j].x) < min_dx &&
                    std::fabs((float)y - stars[j].y) < min_dy)
                    return true;
        }
    }
    return false;
}

void generate_galaxy() {
    const uint32_t span_x = (uint32_t)(int)(9600.0f / session.inv_w);
    const int offset_x = (int)(-200.0f / session.inv_w);
    const uint32_t span_y = (uint32_t)(int)(9300.0f / session.inv_h);
    const int offset_y = (int)(-260.0f / session.inv_h);
    const float s = spacing_scale();
    const float min_dx = STAR_SPACING_ACROSS * s, min_dy = STAR_SPACING_DOWN * s;
    grid_start((int)span_x - 1 - offset_x, (int)span_y - 1 - offset_y, min_dx, min_dy);
    // Table names are distinct, so a name equals an earlier star's exactly
    // when it is the same table entry.
    bool name_used[STAR_COUNT] = {};

    for (int i = 0; i < STAR_COUNT; i++) {
        Star &star = stars[i];
        uint32_t n;
        do {
            n = rng_next() % 200u;
        } while (name_used[n]);
        name_used[n] = true;
        std::memcpy(star.name, STAR_NAMES[n], std::strlen(STAR_NAMES[n]) + 1);

        int x, y;
        do {
            x = (int)(rng_next() % span_x) - offset_x;
            y = (int)(rng_next() % span_y) - offset_y;
        } while (too_close(x, y, min_dx, min_dy));
        grid_add(i, x, y);

        const uint32_t r1 = rng_next(), r2 = rng_next(), r3 = rng_next();
        const int p = (int)((r1 & 3u) + (r2 & 3u) + (r3 % 5u) + 3u);
        star.owner = 0;
        star.production = p;
        star.base_production = p;
        star.ships = 20;
        star.radius = ((float)p + 17.0f) * 0.5f * session.ui_scale;
        star.x = (float)x;
        star.y = (float)y;
    }
}

static double untruncated_distance(int a, int b) {
    const int dx = (int)(stars[a].x - stars[b].x);
    const int dy = (int)(stars[a].y - stars[b].y);
    return std::sqrt((double)dx * dx + (double)dy * dy);
}

// Places the twelve capitals; false when the galaxy used up its 1000 rejections.
static bool place_capitals() {
    const double limit = capital_spacing();
    int rejections = 0;
    for (int e = 1; e <= 12; e++) {
        empires[e].production_tally = 10;
        int s;
        for (;;) {
            s = (int)(rng_next() % 200u);
            bool objected = false;
            for (int k = 1; k < e && !objected; k++) {
                if (s == empires[k].home_star) {
                    objected = true;
                } else if (untruncated_distance(s, empires[k].home_star) < limit) {
                    objected = true;
                    if (++rejections > 1000) return false;
                }
            }
            if (!objected) break;
        }
        Star &capital = stars[s];
        capital.owner = e;
        capital.production = 10;
        capital.base_production = 10;
        capital.ships = 100;
        capital.radius = 14.0f;
        empires[e].home_star = s;
    }
    return true;
}

// The smallest R at which every star finds a partner within R that did not
// itself choose that star. Every R below the largest nearest-neighbour
// distance fails at once (some star has nobody within R), so the search
// starts there; the result is the same as counting up from 0.
static int pair_distance[STAR_COUNT][STAR_COUNT];

static bool every_star_finds_partner(int range) {
    int partner[STAR_COUNT];
    std::fill(partner, partner + STAR_COUNT, 10000);
    for (int i = 0; i < STAR_COUNT; i++) {
        for (int m = 0; m < STAR_COUNT; m++) {
            if (m != i && pair_distance[i][m] <= range && partner[m] != i) {
                partner[i] = m;
                break;
            }
        }
        if (partner[i] == 10000) return false;
    }
    return true;
}

static void compute_travel_range() {
    int range = 0;
    for (int i = 0; i < STAR_COUNT; i++) {
        int nearest = 2147483647;
        for (int m = 0; m < STAR_COUNT; m++) {
            pair_distance[i][m] = star_distance(stars[i].x, stars[i].y, stars[m].x, stars[m].y);
            if (m != i) nearest = std::min(nearest, pair_distance[i][m]);
        }
        range = std::max(range, nearest);
    }
    while (!every_star_finds_partner(range))
        range++;
    travel_range = range;
}

void new_game_seeded(int64_t seconds) {
    tick = NEW_GAME_TICK;
    rng_seed(seconds);
    reserved_value = 50000;

    autopilot = 0;
    star_count = STAR_COUNT;
    ai_empire_count = 12;
    instant_box = 0;
    instant_bar = 0;
    game_speed = 20;
    launch_count = 0;
    launch_cap = 6000;

    do {
        generate_galaxy();
    } while (!place_capitals());

    fleet_high = 0;
    std::memcpy(stars[empires[PLAYER].home_star].name, PLAYER_CAPITAL_NAME,
                sizeof PLAYER_CAPITAL_NAME);
    for (int f = 0; f < 4000; f++)
        fleets[f].owner = 0;
    compute_travel_range();

    empires[NEUTRAL].production_tally = 10000;
    for (int e = 1; e <= 12; e++)
        empires[e].grievance[NEUTRAL] = 10000000;
    for (StandingOrder &order : standing_orders)
        order.if_over = 0;
}

void new_game() {
    new_game_seeded((int64_t)std::time(nullptr));
}
