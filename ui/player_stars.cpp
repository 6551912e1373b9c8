// The ring and the crown, drawn as triangle lists a batch at a time.
#include "ui/player_stars.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>

#include "game/state.h"
#include "ui/empire_marks.h"
#include "ui/map_view.h"

// Galaxy pixels: the ring leaves a dark gap around the disc of radius
// production + 2, so that it reads as a ring of its own in either palette;
// the crown stands clear above the ring.
static constexpr float RING_GAP = 1.5f, RING_WIDTH = 2;
static constexpr float CROWN_GAP = 1.5f, CROWN_HALF_WIDTH = 6, CROWN_HEIGHT = 7.5f,
                       CROWN_BAND = 2.5f;
static constexpr int RING_SEGMENTS = 32;
static constexpr int RING_VERTICES = RING_SEGMENTS * 6, CROWN_VERTICES = 5 * 3;

static float disc_radius(int production) {
    return (float)(production + 2);
}

float player_ring_reach(int production) {
    return disc_radius(production) + RING_GAP + RING_WIDTH;
}

float capital_crown_reach(int production) {
    return player_ring_reach(production) + CROWN_GAP + CROWN_HEIGHT;
}

bool is_player_capital(int star) {
    const int capital = empires[PLAYER].home_star;
    return star == capital && capital >= 0 && capital < star_count &&
           stars[capital].owner == PLAYER;
}

// Halfway from the player's colour to white: light on the black sky and
// apart from the disc it surrounds, in the marks' palette as in the game's.
static ALLEGRO_COLOR tint() {
    const Rgb c = shown_palette_rgb()[PLAYER];
    return al_map_rgb((unsigned char)((c.r + 255) / 2), (unsigned char)((c.g + 255) / 2),
                      (unsigned char)((c.b + 255) / 2));
}

static int add_ring(ALLEGRO_VERTEX *out, float x, float y, float inner, float outer,
                    ALLEGRO_COLOR colour) {
    int n = 0;
    for (int k = 0; k < RING_SEGMENTS; k++) {
        const float a = 6.2831853f * (float)k / RING_SEGMENTS;
        const float b = 6.2831853f * (float)(k + 1) / RING_SEGMENTS;
        const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        const float corners[6][2] = {{outer * ca, outer * sa}, {outer * cb, outer * sb},
                                     {inner * cb, inner * sb}, {outer * ca, outer * sa},
                                     {inner * cb, inner * sb}, {inner * ca, inner * sa}};
        for (const auto &corner : corners)
            out[n++] = ALLEGRO_VERTEX{x + corner[0], y + corner[1], 0, 0, 0, colour};
    }
    return n;
}

// A band with three points, its foot at (x, foot).
static int add_crown(ALLEGRO_VERTEX *out, float x, float foot, ALLEGRO_COLOR colour) {
    const float w = CROWN_HALF_WIDTH, band = foot - CROWN_BAND, top = foot - CROWN_HEIGHT;
    const float corners[CROWN_VERTICES][2] = {
        {-w, foot},         {w, foot},     {w, band},         // the band
        {-w, foot},         {w, band},     {-w, band},        //
        {-w, band},         {-w, top + 1}, {-w * 0.4f, band}, // left point
        {-w * 0.45f, band}, {0, top},      {w * 0.45f, band}, // middle point
        {w * 0.4f, band},   {w, top + 1},  {w, band},         // right point
    };
    for (int k = 0; k < CROWN_VERTICES; k++)
        out[k] = ALLEGRO_VERTEX{x + corners[k][0], corners[k][1], 0, 0, 0, colour};
    return CROWN_VERTICES;
}

static constexpr int BATCH = 8192; // vertices: the marks go out in batches
static ALLEGRO_VERTEX vertices[BATCH];

void draw_player_star_marks(int first, int end) {
    const GalaxyPixels galaxy;
    const ALLEGRO_COLOR colour = tint();
    int count = 0;
    for (int i = first; i < end; i++) {
        const Star &star = stars[i];
        if (star.owner != PLAYER) continue;
        if (count + RING_VERTICES + CROWN_VERTICES > BATCH) {
            al_draw_prim(vertices, nullptr, nullptr, 0, count, ALLEGRO_PRIM_TRIANGLE_LIST);
            count = 0;
        }
        const float inner = disc_radius(star.production) + RING_GAP;
        count += add_ring(vertices + count, star.x, star.y, inner, inner + RING_WIDTH, colour);
        if (is_player_capital(i))
            count += add_crown(vertices + count, star.x,
                               star.y - player_ring_reach(star.production) - CROWN_GAP, colour);
    }
    if (count > 0) al_draw_prim(vertices, nullptr, nullptr, 0, count, ALLEGRO_PRIM_TRIANGLE_LIST);
}
