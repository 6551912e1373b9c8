// Standing-order panel: give the source star an order to keep sending its
// surplus to the target, cancel orders, or redirect the orders aimed at it.
#include <allegro5/allegro_primitives.h>

#include <cstdint>
#include <cstdio>

#include "game/rules.h"
#include "game/state.h"
#include "ui/panel_parts.h"
#include "ui/screens.h"
#include "ui/text.h"
#include "ui/texts.h"

static constexpr int LOWEST_TOP = 640; // 398 px high: ends at y = 1038 at most
static constexpr int FIELD_COUNT = 3;
static constexpr int32_t DIGIT_ROW_LIMIT = 10000000; // the digit row grows no field beyond this

// The form's editable values, indexed by focus.
static int32_t OrderForm::*const FIELDS[FIELD_COUNT] = {&OrderForm::if_over, &OrderForm::send,
                                                        &OrderForm::bump};

static int32_t *focused_field() {
    if (screen.order_form.focus < 0 || screen.order_form.focus >= FIELD_COUNT) return nullptr;
    return &(screen.order_form.*FIELDS[screen.order_form.focus]);
}

// Appends a decimal digit unless the value would leave the 32-bit signed range.
static void append_digit(int32_t &field, int d) {
    const int64_t v = (int64_t)field * 10 + d;
    if (v >= INT32_MIN && v <= INT32_MAX) field = (int32_t)v;
}

static void clear_form_numbers() {
    screen.order_form.if_over = 0;
    screen.order_form.send = 0;
    screen.order_form.bump = 0;
}

static void cancel_source_order() {
    standing_orders[screen.selected_source].if_over = 0;
}

// Stores the form as the source's order when it makes sense; closes either way.
static void commit() {
    const OrderForm &form = screen.order_form;
    if (form.if_over > 0 && form.send > 0 && form.if_over >= form.send) {
        standing_orders[screen.selected_source] =
            StandingOrder{screen.selected_target, stars[screen.selected_target].owner, form.if_over,
                          form.send, form.bump};
    }
    clear_form_numbers();
    screen_pop();
}

static void handle_key() {
    int32_t *field = focused_field();
    if (screen.key_code == ALLEGRO_KEY_TAB) {
        screen.order_form.focus += 1;
        if (screen.order_form.focus > 2) screen.order_form.focus = 0;
    } else if (screen.key_code >= ALLEGRO_KEY_PAD_0 && screen.key_code <= ALLEGRO_KEY_PAD_9) {
        const int d = screen.key_code - ALLEGRO_KEY_PAD_0;
        std::printf("%i  %i\n", screen.order_form.focus, d);
        if (field) append_digit(*field, d);
    } else if (screen.key_code == ALLEGRO_KEY_BACKSPACE) {
        if (field) *field /= 10;
    } else if (screen.key_code == ALLEGRO_KEY_ENTER) {
        commit();
    }
}

static void close_box(float) {
    commit();
}

static void digit_row(float x) {
    int32_t *field = focused_field();
    if (field && *field < DIGIT_ROW_LIMIT) append_digit(*field, (int)((x - 10) / 46));
}

static void focus_if_over(float) {
    screen.order_form.focus = 0;
}

static void focus_send(float) {
    screen.order_form.focus = 1;
}

static void focus_bump(float) {
    screen.order_form.focus = 2;
}

static void clear_button(float) {
    if (int32_t *field = focused_field()) *field = 0;
    cancel_source_order();
}

static void backspace_key(float) {
    if (int32_t *field = focused_field()) *field /= 10;
    cancel_source_order();
}

static void stop_all(float) {
    for (int i = 0; i < star_count; i++)
        standing_orders[i].if_over = 0;
    clear_form_numbers();
    screen_pop();
}

static void order_button(float) {
    commit();
}

// Orders aimed at the source now aim at the target; they keep their recorded owner.
static void redirect(float) {
    for (int i = 0; i < star_count; i++) {
        if (standing_orders[i].target_star == screen.selected_source) {
            standing_orders[i].target_star = screen.selected_target;
            screen.order_form.if_over = 0;
            screen.order_form.send = 0;
        }
    }
    screen_pop();
}

// All bounds strict, tested in order.
static constexpr PanelArea RELEASE_AREAS[] = {
    {435, 475, 4, 44, false, close_box},
    {10, 469, 80, 160, false, digit_row},
    {140, 340, 168, 208, false, focus_if_over},
    {140, 340, 228, 268, false, focus_send},
    {140, 340, 288, 328, false, focus_bump},
    {350, 420, 168, 208, false, clear_button},
    {430, 469, 168, 208, false, backspace_key},
    {350, 469, 228, 268, false, stop_all},
    {350, 469, 288, 328, false, order_button},
    {10, 469, 348, 388, false, redirect}, // "Reasign ALL ..."
};

static constexpr float RIGHT_BUTTON = 2;

void order_panel_input() {
    if (screen.key_code != 0) {
        handle_key();
        return;
    }
    if (screen.mouse_released == 0) return;
    if (screen.mouse_released == RIGHT_BUTTON)
        commit(); // wherever it was released
    else
        act_on_release(RELEASE_AREAS, screen.release_x, screen.release_y);
    screen.mouse_released = 0;
}

// While the source has an order the form shows (and holds) its numbers.
static void refresh_form_from_order() {
    const StandingOrder &order = standing_orders[screen.selected_source];
    if (order.if_over <= 0) return;
    screen.order_form.if_over = order.if_over;
    screen.order_form.send = order.send;
    screen.order_form.bump = order.bump;
}

struct FieldRow {
    const char *label;
    float button_right; // each row ends in a button from x = 350
    float caption_x;
    const char *caption;
};

static const FieldRow FIELD_ROWS[FIELD_COUNT] = {
    {TEXT_IF_OVER, 420, 385, TEXT_CLEAR},
    {TEXT_SEND, 469, 410, TEXT_STOP_ALL},
    {TEXT_BUMP, 469, 410, TEXT_ORDER},
};

static void draw_backspace_key() {
    al_draw_filled_triangle(430, 188, 450, 168, 450, 208, PANEL_ACCENT);
    al_draw_filled_rectangle(450, 168, 469, 208, PANEL_ACCENT);
    draw_text(font_large, PANEL_BLACK, 457, 168, ALLEGRO_ALIGN_CENTRE, TEXT_CLOSE);
}

static void draw_field_row(int i) {
    const FieldRow &row = FIELD_ROWS[i];
    const float top = (float)(168 + 60 * i);
    draw_text(font_large, PANEL_ACCENT, 10, top, 0, row.label);
    al_draw_filled_rectangle(140, top, 340, top + 40, PANEL_ACCENT);
    if (screen.order_form.focus == i) al_draw_filled_circle(146, top + 5, 4, PANEL_DARK);
    draw_number(font_large, PANEL_BLACK, 240, top, ALLEGRO_ALIGN_CENTRE,
                (int)(screen.order_form.*FIELDS[i]));
    al_draw_filled_rectangle(350, top, row.button_right, top + 40, PANEL_ACCENT);
    draw_text(font_medium, PANEL_BLACK, row.caption_x, top + 5, ALLEGRO_ALIGN_CENTRE, row.caption);
    if (i == 0) draw_backspace_key();
    draw_rule(top + 50);
}

void draw_order_panel() {
    if (screen.selected_target == NO_STAR) return;
    refresh_form_from_order();
    place_panel(LOWEST_TOP);
    PanelOrigin origin;
    al_draw_filled_rounded_rectangle(0, 0, 479, 398, 10, 10, PANEL_BG);
    draw_close_box();
    draw_text(font_huge, PANEL_BLACK, 239, 0, ALLEGRO_ALIGN_CENTRE,
              stars[screen.selected_target].name);
    draw_rule(80);
    draw_digit_row(80);
    draw_rule(158);
    for (int i = 0; i < FIELD_COUNT; i++)
        draw_field_row(i);
    al_draw_filled_rounded_rectangle(10, 348, 469, 388, 10, 10, PANEL_DARK);
    draw_text(font_small, PANEL_ACCENT, 240, 359, ALLEGRO_ALIGN_CENTRE, TEXT_REASSIGN_ALL);
}
