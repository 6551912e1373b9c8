// The map: standing-order links, stars, the speed figure, fleets, and on top the
// open panel or the tooltip and range line. Every frame is drawn in full from
// the world, which drawing only reads.
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>

#include "game/rules.h"
#include "game/state.h"
#include "ui/screens.h"

static ALLEGRO_COLOR rgb(int r, int g, int b) {
    return al_map_rgb((unsigned char)r, (unsigned char)g, (unsigned char)b);
}

static void draw_number(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                        long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    al_draw_text(font, colour, x, y, flags, text);
}

// Boxes beside a star open to its right in the left half of the display and
// to its left in the right half.
static int box_left(int star_x) {
    return star_x < display_width / 2 ? star_x + 20 : star_x - 500;
}

static void draw_order_links() {
    const ALLEGRO_COLOR link = al_map_rgba(20, 40, 80, 100);
    for (int i = 0; i < star_count; i++) {
        const StandingOrder &order = standing_orders[i];
        if (order.if_over == 0) continue;
        const Star &from = stars[i], &to = stars[order.target_star];
        al_draw_line((float)(int)from.x, (float)(int)from.y, (float)(int)to.x, (float)(int)to.y,
                     link, 1.0f);
    }
}

// Owned stars are discs in their owner's colour; neutral stars are rings whose
// colour tells their production (3..13 map to palette entries 1..11).
static void draw_stars() {
    const ALLEGRO_COLOR text = rgb(250, 250, 250);
    for (int i = 0; i < star_count; i++) {
        const Star &star = stars[i];
        if (star.owner != 0)
            al_draw_filled_circle(star.x, star.y, (float)(star.production + 2),
                                  palette[star.owner]);
        else
            al_draw_circle(star.x, star.y, (float)(star.production + 1),
                           palette[star.production - 2], 2.0f);
        draw_number(font_small, text, star.x, star.y + (float)(star.production + 2),
                    ALLEGRO_ALIGN_CENTRE, star.ships);
    }
}

static void draw_game_speed() {
    draw_number(font_small, rgb(250, 250, 250), 0.0f, 0.0f, ALLEGRO_ALIGN_LEFT, game_speed);
}

static void draw_fleets() {
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == 0) continue;
        al_draw_circle((float)fleet.x, (float)fleet.y, 3.0f, palette[fleet.owner], 2.0f);
    }
}

void draw_star_tooltip() {
    const int s = star_under_mouse();
    if (s >= star_count) return;
    const Star &star = stars[s];
    const int px = box_left((int)star.x);
    const int py = std::min((int)star.y, 800);
    const ALLEGRO_COLOR ink = rgb(0, 0, 0);
    const float left = (float)(px + 10), right = (float)(px + 469);

    al_draw_filled_rounded_rectangle((float)px, (float)py, (float)(px + 479), (float)(py + 270),
                                     10.0f, 10.0f, rgb(30, 60, 80));
    al_draw_text(font_huge, ink, (float)(px + 239), (float)py, ALLEGRO_ALIGN_CENTRE, star.name);
    al_draw_line(left, (float)(py + 80), right, (float)(py + 80), ink, 4.0f);

    al_draw_text(font_large, ink, left, (float)(py + 90), ALLEGRO_ALIGN_LEFT, "Production");
    draw_number(font_large, ink, right, (float)(py + 90), ALLEGRO_ALIGN_RIGHT,
                star.base_production);
    al_draw_text(font_large, ink, left, (float)(py + 150), ALLEGRO_ALIGN_LEFT, "Ships");
    draw_number(font_large, ink, right, (float)(py + 150), ALLEGRO_ALIGN_RIGHT, star.ships);
    al_draw_text(font_large, ink, left, (float)(py + 210), ALLEGRO_ALIGN_LEFT, "In Range");
    al_draw_text(font_large, ink, right, (float)(py + 210), ALLEGRO_ALIGN_RIGHT,
                 star_in_range(s) ? "Yes" : "No");
}

// Green when the end point lies within travel range of any of the player's
// stars, not only of the source.
static bool player_reaches(int px, int py) {
    for (int i = 0; i < star_count; i++)
        if (stars[i].owner == 1 &&
            star_distance(stars[i].x, stars[i].y, (float)px, (float)py) <= travel_range)
            return true;
    return false;
}

void draw_range_line() {
    const int hit = star_under_mouse();
    const int px = hit < star_count ? (int)stars[hit].x : (int)mouse_x;
    const int py = hit < star_count ? (int)stars[hit].y : (int)mouse_y;
    const ALLEGRO_COLOR green = rgb(0, 255, 0);
    const Star &source = stars[selected_source];

    al_draw_line(source.x, source.y, (float)px, (float)py,
                 player_reaches(px, py) ? green : rgb(255, 56, 56), 2.0f);
    // The label sits beyond the end point, on the side away from the source.
    const int label_y = source.y <= (float)py ? py + 30 : py - 30;
    draw_number(font_small, green, (float)px, (float)label_y, ALLEGRO_ALIGN_CENTRE,
                star_distance(source.x, source.y, (float)px, (float)py));
}

static void draw_screen_state() {
    switch (screen_stack[screen_top]) {
    case SCREEN_MAP:
    case SCREEN_PAUSED:
        draw_star_tooltip();
        break;
    case SCREEN_DISPATCH:
        draw_dispatch_panel();
        break;
    case SCREEN_ORDER:
        draw_order_panel();
        break;
    case SCREEN_PICK_TARGET:
        draw_range_line();
        draw_star_tooltip();
        break;
    }
}

void draw_world() {
    al_clear_to_color(rgb(0, 0, 0));
    draw_order_links();
    draw_stars();
    draw_game_speed();
    draw_fleets();
    draw_screen_state();
}

void draw_frame() {
    draw_world();
    al_flip_display();
}
