// Fleet dispatch panel: choose how many ships go from the picked source star to
// the picked target star, then send them as one fleet.
#include <allegro5/allegro_primitives.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/rules.h"
#include "game/state.h"
#include "ui/panel_parts.h"
#include "ui/screens.h"
#include "ui/text.h"
#include "ui/texts.h"

static constexpr int PLAYER = 1;
static constexpr int LOWEST_TOP = 530; // 540 px high: ends at y = 1070 at most
static constexpr double KILL_FACTOR = 1.2;
static constexpr double CHASE_FACTOR = 1.5;

static Star &source() {
    return stars[screen.selected_source];
}

static Star &target() {
    return stars[screen.selected_target];
}

// Whole part of a ship amount. A count near INT_MAX rounds up to 2^31 as a
// float, and converting that back would overflow, so it saturates instead.
static int whole_ships(float amount) {
    if (amount >= 2147483648.0f) return INT_MAX;
    if (amount <= -2147483648.0f) return INT_MIN;
    return (int)amount;
}

// All 10000 slots are taken only when fleet_high has reached the last one and
// none of the slots up to it is free.
static bool fleet_table_full() {
    if (fleet_high < FLEET_SLOTS - 1) return false;
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner == 0) return false;
    return true;
}

// Launches the whole part of n but debits the source by all of n. With the
// fleet table full the send is refused, so the player's ships are not lost.
static void send(float n) {
    if (fleet_table_full()) return;
    launch_fleet(screen.selected_source, screen.selected_target, whole_ships(n), PLAYER,
                 screen.retreat_allowed != 0);
    source().ships = whole_ships((float)source().ships - n);
    screen_pop();
    screen.dispatch_amount = 0;
}

// ENTER and "Send": an amount the source no longer holds is reset instead.
static void send_chosen_amount() {
    if (!(screen.dispatch_amount >= 1)) return;
    if (screen.dispatch_amount <= (float)source().ships)
        send(screen.dispatch_amount);
    else
        screen.dispatch_amount = 0;
}

static bool has_margin(double factor) {
    return source().ships > factor * target().ships;
}

// "Kill" and "Chase": send a multiple of the target's ships if the source can.
static void send_margin(double factor) {
    if (has_margin(factor)) send((float)(factor * target().ships));
}

static void append_digit(int d) {
    const float v = screen.dispatch_amount * 10 + (float)d;
    if (v <= (float)source().ships) screen.dispatch_amount = v;
}

static void drop_last_digit() {
    screen.dispatch_amount = std::trunc(screen.dispatch_amount / 10);
}

static void handle_key() {
    if (screen.key_code == ALLEGRO_KEY_ENTER) {
        send_chosen_amount();
    } else if (screen.key_code == ALLEGRO_KEY_BACKSPACE) {
        drop_last_digit();
    } else if (screen.key_code >= ALLEGRO_KEY_PAD_0 && screen.key_code <= ALLEGRO_KEY_PAD_9) {
        const int d = screen.key_code - ALLEGRO_KEY_PAD_0;
        std::printf("key pressed %i\n", screen.key_code);
        std::printf("%i\n", d);
        append_digit(d);
    }
}

// The minus and plus controls act on every pass while the button that was
// pressed on them stays down, wherever the pointer has gone since.
static void handle_held_button() {
    const float x = screen.press_x - (float)screen.panel_x;
    const float y = screen.press_y - (float)screen.panel_y;
    if (!(y > 417 && y < 445)) return;
    const float step = (float)source().ships / 2000;
    if (x >= 10 && x < 24) {
        if (screen.dispatch_amount >= 1) screen.dispatch_amount -= step;
        if (screen.dispatch_amount < 0) screen.dispatch_amount = 0;
    } else if (x > 28 && x <= 42) {
        if ((float)source().ships > screen.dispatch_amount) screen.dispatch_amount += step;
    }
}

static void no_effect(float) {}

static void send_button(float) {
    send_chosen_amount();
}

static void kill_button(float) {
    send_margin(KILL_FACTOR);
}

static void chase_button(float) {
    send_margin(CHASE_FACTOR);
}

static void toggle_retreat(float) {
    screen.retreat_allowed = 1 - screen.retreat_allowed;
}

static void close_box(float) {
    screen_pop();
}

static void send_everything(float) {
    send((float)source().ships);
}

// Cells are 45 px wide from x = 16 although the digits are drawn 46 px apart.
static void digit_row(float x) {
    append_digit((int)((x - 16) / 45));
}

static void percentage_button(float x) {
    const int k = (int)((x - 51) / 43);
    if (!(x < (float)(81 + 43 * k))) return; // between two buttons
    screen.dispatch_amount = (float)(k + 1) * ((float)source().ships / 10);
    if (instant_box != 0) send(screen.dispatch_amount);
}

static void bar(float x) {
    screen.dispatch_amount = (x - 51) / 418 * (float)source().ships;
    if (instant_bar != 0) send(screen.dispatch_amount);
}

static void toggle_instant_box(float) {
    instant_box = 1 - instant_box;
}

static void toggle_instant_bar(float) {
    instant_bar = 1 - instant_bar;
}

static void clear_amount(float) {
    screen.dispatch_amount = 0;
}

static void backspace_key(float) {
    drop_last_digit();
}

static constexpr float ANY = std::numeric_limits<float>::infinity();

// Fixed areas, tested in order; the button row's areas do not follow the
// measured widths of its drawn labels.
static constexpr PanelArea RELEASE_AREAS[] = {
    {380, 469, 490, 532, false, send_button},
    {10, 64, 490, 532, false, kill_button},
    {70, 180, 490, 532, false, chase_button},
    {186, 372, 490, 532, false, toggle_retreat},
    {-ANY, ANY, 490, 532, false, no_effect}, // rest of the button row
    {435, 475, 4, 44, false, close_box},
    {10, 200, 80, 120, false, send_everything}, // the source's ship count
    {10, 459, 201, 281, false, digit_row},
    {49, 469, 377, 410, true, percentage_button},
    {51, 469, 420, 442, true, bar},
    {12, 38, 454, 480, false, toggle_instant_box},
    {176, 202, 454, 480, false, toggle_instant_bar},
    {338, 400, 454, 480, false, clear_amount},
    {426, 468, 454, 480, false, backspace_key},
};

void dispatch_panel_input() {
    if (source().owner != PLAYER) {
        screen.mouse_held = 0;
        screen.mouse_released = 0;
        screen_pop();
        return;
    }
    if (screen.key_code != 0) {
        handle_key();
    } else if (screen.mouse_held != 0) {
        handle_held_button();
    } else if (screen.mouse_released != 0) {
        screen.dispatch_amount =
            std::trunc(screen.dispatch_amount); // every release drops the fraction
        act_on_release(RELEASE_AREAS, screen.release_x, screen.release_y);
    }
    screen.mouse_released = 0;
}

static ALLEGRO_COLOR margin_colour(double factor) {
    if (target().owner <= PLAYER) return PANEL_ACCENT;
    return has_margin(factor) ? PANEL_GREEN : PANEL_RED;
}

static ALLEGRO_COLOR retreat_colour() {
    return target().owner != PLAYER && screen.retreat_allowed == 0 ? PANEL_RED : PANEL_ACCENT;
}

// Each button is exactly as wide as its label, 8 px apart.
static void draw_button_row() {
    const char *const labels[] = {TEXT_KILL, TEXT_CHASE, TEXT_NO_RETREAT, TEXT_SEND};
    const ALLEGRO_COLOR colours[] = {margin_colour(KILL_FACTOR), margin_colour(CHASE_FACTOR),
                                     retreat_colour(), PANEL_ACCENT};
    const float height = line_height(font_large);
    float left = 10;
    for (int b = 0; b < 4; b++) {
        const float width = text_width(font_large, labels[b]);
        al_draw_filled_rectangle(left, 490, left + width, 490 + height, PANEL_DARK);
        draw_text(font_large, colours[b], left, 490, 0, labels[b]);
        left += width + 8;
    }
}

// With no ships at the source the fill runs to the bar's right end.
static void draw_bar_fill() {
    if (autopilot != 0 || whole_ships(screen.dispatch_amount) == 0) return;
    const int ships = source().ships;
    const float right = ships == 0 ? 469 : 51 + screen.dispatch_amount / (float)ships * 418;
    al_draw_filled_rectangle(51, 420, right, 442, PANEL_ACCENT);
}

static void draw_amount_controls() {
    al_draw_filled_rectangle(10, 290, 469, 370, PANEL_ACCENT);
    draw_number(font_huge, PANEL_BLACK, 229, 290, ALLEGRO_ALIGN_CENTRE,
                whole_ships(screen.dispatch_amount));
    draw_text(font_large, PANEL_ACCENT, 10, 374, 0, TEXT_PERCENT);
    for (int k = 0; k < 10; k++) {
        const float left = (float)(49 + 43 * k);
        al_draw_filled_rectangle(left, 377, left + 34, 410, PANEL_DARK);
        draw_number(font_small, PANEL_ACCENT, left + 17, 385, ALLEGRO_ALIGN_CENTRE, 10 * (k + 1));
    }
    al_draw_filled_triangle(10, 431, 24, 417, 24, 445, PANEL_ACCENT);
    al_draw_filled_triangle(42, 431, 28, 417, 28, 445, PANEL_ACCENT);
    al_draw_filled_rectangle(51, 420, 469, 442, PANEL_DARK);
    draw_bar_fill();
}

static void draw_options_row() {
    al_draw_filled_rectangle(12, 454, 38, 480, PANEL_ACCENT);
    if (instant_box != 0) al_draw_filled_rectangle(18, 460, 32, 474, PANEL_DARK);
    draw_text(font_small, PANEL_ACCENT, 51, 458, 0, TEXT_INSTANT_BOX);
    al_draw_filled_rectangle(176, 454, 202, 480, PANEL_ACCENT);
    if (instant_bar != 0) al_draw_filled_rectangle(182, 460, 194, 474, PANEL_DARK);
    draw_text(font_small, PANEL_ACCENT, 214, 458, 0, TEXT_INSTANT_BAR);
    al_draw_filled_rectangle(338, 454, 400, 480, PANEL_ACCENT);
    draw_text(font_small, PANEL_BLACK, 370, 458, ALLEGRO_ALIGN_CENTRE, TEXT_CLEAR);
    al_draw_filled_triangle(426, 467, 439, 453, 439, 481, PANEL_ACCENT);
    al_draw_filled_rectangle(439, 453, 468, 481, PANEL_ACCENT);
    draw_text(font_small, PANEL_BLACK, 454, 458, ALLEGRO_ALIGN_CENTRE, TEXT_CLOSE);
}

void draw_dispatch_panel() {
    place_panel(LOWEST_TOP);
    PanelOrigin origin;
    al_draw_filled_rounded_rectangle(0, 0, 479, 540, 10, 10, PANEL_BG);
    draw_close_box();
    draw_text(font_huge, PANEL_BLACK, 239, 0, ALLEGRO_ALIGN_CENTRE, source().name);
    draw_text(font_large, PANEL_BLACK, 239, 80, ALLEGRO_ALIGN_CENTRE, TEXT_TO);
    draw_text(font_huge, PANEL_BLACK, 239, 116, ALLEGRO_ALIGN_CENTRE, target().name);
    draw_number(font_large, PANEL_ACCENT, 119, 80, ALLEGRO_ALIGN_CENTRE, source().ships);
    draw_number(font_large, PANEL_ACCENT, 359, 80, ALLEGRO_ALIGN_CENTRE, target().ships);
    draw_rule(200);
    draw_digit_row(201);
    draw_rule(280);
    draw_amount_controls();
    draw_options_row();
    draw_button_row();
}
