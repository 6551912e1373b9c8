// Standing-order panel: give the source star an order to keep sending its
// surplus to the target, cancel orders, or redirect the orders aimed at it.
#include <allegro5/allegro_primitives.h>

#include <cstdint>
#include <cstdio>

#include "game/commands.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/text.h"

static constexpr float RULE_BELOW_DIGITS = 158; // the rule under the digit row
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
    issue_command({.kind = COMMAND_CANCEL_ORDER, .source = screen.selected_source});
}

// Stores the form as the source's order when it makes sense; closes either way.
static void commit() {
    const OrderForm &form = screen.order_form;
    if (form.if_over > 0 && form.send > 0 && form.if_over >= form.send) {
        issue_command({.kind = COMMAND_STORE_ORDER,
                       .source = screen.selected_source,
                       .target = screen.selected_target,
                       .values = {form.if_over, form.send, form.bump}});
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
    const float cells_left = ORDER_PANEL[ORDER_DIGITS].left;
    if (field && *field < DIGIT_ROW_LIMIT)
        append_digit(*field, (int)((x - cells_left) / DIGIT_PITCH));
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
    issue_command({.kind = COMMAND_STOP_ALL_ORDERS});
    clear_form_numbers();
    screen_pop();
}

static void order_button(float) {
    commit();
}

// Orders aimed at the source now aim at the target.
static void redirect(float) {
    if (orders_aim_at(screen.selected_source)) {
        issue_command({.kind = COMMAND_REASSIGN_ORDERS,
                       .source = screen.selected_source,
                       .target = screen.selected_target});
        screen.order_form.if_over = 0;
        screen.order_form.send = 0;
    }
    screen_pop();
}

// Every control where it is drawn, all bounds strict, tested in order. A field
// row's label stands left of its field, a button's caption on it.
constexpr PanelArea ORDER_PANEL[ORDER_CONTROLS] = {
    {CLOSE_LEFT, CLOSE_RIGHT, CLOSE_TOP, CLOSE_BOTTOM, false, close_box, TEXT_CLOSE},
    {PANEL_MARGIN, PANEL_INNER_RIGHT, 80, 160, false, digit_row}, // cells DIGIT_PITCH wide
    {140, 340, 168, 208, false, focus_if_over, TEXT_IF_OVER},
    {140, 340, 228, 268, false, focus_send, TEXT_SEND},
    {140, 340, 288, 328, false, focus_bump, TEXT_BUMP},
    {350, 420, 168, 208, false, clear_button, TEXT_CLEAR},
    {430, PANEL_INNER_RIGHT, 168, 208, false, backspace_key, TEXT_CLOSE},
    {350, PANEL_INNER_RIGHT, 228, 268, false, stop_all, TEXT_STOP_ALL},
    {350, PANEL_INNER_RIGHT, 288, 328, false, order_button, TEXT_ORDER},
    {PANEL_MARGIN, PANEL_INNER_RIGHT, 348, 388, false, redirect, TEXT_REASSIGN_ALL},
};

void order_panel_input() {
    if (screen.key_code != 0) {
        handle_key();
        return;
    }
    if (screen.mouse_released == 0) return;
    if (screen.mouse_released == RIGHT_BUTTON)
        commit(); // wherever it was released
    else
        act_on_release(ORDER_PANEL, on_panel(screen.release_x, screen.release_y, ORDER_LOWEST_TOP));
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

// Each field row: its field, the button that ends it, and where that button's
// caption is centred.
struct FieldRow {
    OrderControl field, button;
    float caption_x;
};

static constexpr FieldRow FIELD_ROWS[FIELD_COUNT] = {
    {ORDER_IF_OVER, ORDER_CLEAR, 385},
    {ORDER_SEND, ORDER_STOP_ALL, 410},
    {ORDER_BUMP, ORDER_COMMIT, 410},
};

// An arrow pointing left into a square, an X on it.
static void draw_backspace_key() {
    const PanelArea &key = ORDER_PANEL[ORDER_BACKSPACE];
    const float square_left = key.left + 20;
    al_draw_filled_triangle(key.left, (key.top + key.bottom) / 2, square_left, key.top, square_left,
                            key.bottom, PANEL_ACCENT);
    al_draw_filled_rectangle(square_left, key.top, key.right, key.bottom, PANEL_ACCENT);
    draw_text(font_large, PANEL_BLACK, square_left + 7, key.top, ALLEGRO_ALIGN_CENTRE, key.label);
}

static void draw_field_row(int i) {
    const PanelArea &field = ORDER_PANEL[FIELD_ROWS[i].field];
    const PanelArea &button = ORDER_PANEL[FIELD_ROWS[i].button];
    const float top = field.top;
    draw_text(font_large, PANEL_ACCENT, PANEL_MARGIN, top, 0, field.label);
    al_draw_filled_rectangle(field.left, top, field.right, field.bottom, PANEL_ACCENT);
    if (screen.order_form.focus == i)
        al_draw_filled_circle(field.left + 6, top + 5, 4, PANEL_DARK); // the focus dot
    draw_number(font_large, PANEL_BLACK, (field.left + field.right) / 2, top, ALLEGRO_ALIGN_CENTRE,
                (int)(screen.order_form.*FIELDS[i]));
    al_draw_filled_rectangle(button.left, top, button.right, button.bottom, PANEL_ACCENT);
    draw_text(font_medium, PANEL_BLACK, FIELD_ROWS[i].caption_x, top + 5, ALLEGRO_ALIGN_CENTRE,
              button.label);
    if (i == 0) draw_backspace_key();
    draw_rule(top + 50);
}

void draw_order_panel() {
    if (screen.selected_target == NO_STAR) return;
    refresh_form_from_order();
    const BoxOrigin origin(place_panel(ORDER_LOWEST_TOP));
    al_draw_filled_rounded_rectangle(0, 0, PANEL_WIDTH, ORDER_PANEL_HEIGHT, PANEL_ROUNDING,
                                     PANEL_ROUNDING, PANEL_BG);
    draw_close_box();
    draw_text(font_huge, PANEL_BLACK, PANEL_CENTRE, 0, ALLEGRO_ALIGN_CENTRE,
              stars[screen.selected_target].name);
    const PanelArea &digits = ORDER_PANEL[ORDER_DIGITS];
    draw_rule(digits.top);
    draw_digit_row(digits.top);
    draw_rule(RULE_BELOW_DIGITS);
    for (int i = 0; i < FIELD_COUNT; i++)
        draw_field_row(i);
    const PanelArea &redirect = ORDER_PANEL[ORDER_REDIRECT];
    al_draw_filled_rounded_rectangle(redirect.left, redirect.top, redirect.right, redirect.bottom,
                                     PANEL_ROUNDING, PANEL_ROUNDING, PANEL_DARK);
    draw_text(font_small, PANEL_ACCENT, PANEL_CENTRE + 1, redirect.top + 11, ALLEGRO_ALIGN_CENTRE,
              redirect.label);
}
