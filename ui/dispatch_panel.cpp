// Fleet dispatch panel: choose how many ships go from the picked source star to
// the picked target star, then send them as one fleet.
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/commands.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/dispatch_layout.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/text.h"

static constexpr float FIGURES_TOP = 80, TARGET_NAME_TOP = 116;
static constexpr float SOURCE_SHIPS_X = 119, TARGET_SHIPS_X = 359;
static constexpr float AMOUNT_TOP = 290, AMOUNT_BOTTOM = 370, AMOUNT_X = 229;
static constexpr float PERCENT_SIGN_TOP = 374, PERCENT_CAPTION_TOP = 385;
static constexpr float OPTIONS_CAPTION_TOP = 458;
static constexpr float INSTANT_BOX_CAPTION_X = 51, INSTANT_BAR_CAPTION_X = 214;
static constexpr float CLEAR_CAPTION_X = 370, BACKSPACE_SQUARE_LEFT = 439,
                       BACKSPACE_CAPTION_X = 454;
static constexpr double KILL_FACTOR = 1.2;
static constexpr double CHASE_FACTOR = 1.5;

static Star &source() {
    return stars[screen.selected_source];
}

static Star &target() {
    return stars[screen.selected_target];
}

// With the fleet table full the send is refused, so the player's ships are not lost.
static void send(float n) {
    if (fleet_table_full()) return;
    issue_command({.kind = COMMAND_SEND,
                   .source = screen.selected_source,
                   .target = screen.selected_target,
                   .amount = n,
                   .flag = screen.retreat_allowed});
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
    const PanelPoint pressed = dispatch_point_under(screen.press_x, screen.press_y);
    const float x = pressed.x, y = pressed.y;
    if (!(y > DISPATCH_MINUS.top && y < DISPATCH_MINUS.bottom)) return;
    const float step = (float)source().ships / 2000;
    // Each control's outer edge counts, its inner edge not.
    if (x >= DISPATCH_MINUS.left && x < DISPATCH_MINUS.right) {
        if (screen.dispatch_amount >= 1) screen.dispatch_amount -= step;
        if (screen.dispatch_amount < 0) screen.dispatch_amount = 0;
    } else if (x > DISPATCH_PLUS.left && x <= DISPATCH_PLUS.right) {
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

// The cells are narrower than the drawn digits' spacing.
static void digit_row(float x) {
    append_digit((int)((x - DISPATCH_DIGIT_CELLS_LEFT) / DISPATCH_DIGIT_CELL));
}

static void percentage_button(float x) {
    const int k = (int)((x - PERCENT_CELLS_LEFT) / PERCENT_PITCH);
    if (!(x < PERCENT_CELLS_LEFT + PERCENT_CELL_HIT + PERCENT_PITCH * (float)k))
        return; // between two buttons
    screen.dispatch_amount = (float)(k + 1) * ((float)source().ships / 10);
    if (instant_box != 0) send(screen.dispatch_amount);
}

static float bar_length() {
    return DISPATCH_PANEL[DISPATCH_BAR].right - DISPATCH_PANEL[DISPATCH_BAR].left;
}

static void bar(float x) {
    screen.dispatch_amount =
        (x - DISPATCH_PANEL[DISPATCH_BAR].left) / bar_length() * (float)source().ships;
    if (instant_bar != 0) send(screen.dispatch_amount);
}

static void toggle_instant_box(float) {
    issue_command({.kind = COMMAND_INSTANT_BOX, .flag = 1 - instant_box});
}

static void toggle_instant_bar(float) {
    issue_command({.kind = COMMAND_INSTANT_BAR, .flag = 1 - instant_bar});
}

static void clear_amount(float) {
    screen.dispatch_amount = 0;
}

static void backspace_key(float) {
    drop_last_digit();
}

static constexpr float ANY = std::numeric_limits<float>::infinity();

// Fixed areas, tested in order. The bottom row's buttons are drawn from
// PANEL_MARGIN as wide as their measured labels, and its areas do not follow them.
constexpr PanelArea DISPATCH_PANEL[DISPATCH_CONTROLS] = {
    {380, PANEL_INNER_RIGHT, 490, 532, false, send_button, TEXT_SEND},
    {PANEL_MARGIN, 64, 490, 532, false, kill_button, TEXT_KILL},
    {70, 180, 490, 532, false, chase_button, TEXT_CHASE},
    {186, 372, 490, 532, false, toggle_retreat, TEXT_NO_RETREAT},
    {-ANY, ANY, 490, 532, false, no_effect},
    {CLOSE_LEFT, CLOSE_RIGHT, CLOSE_TOP, CLOSE_BOTTOM, false, close_box, TEXT_CLOSE},
    {PANEL_MARGIN, 200, 80, 120, false, send_everything},
    {PANEL_MARGIN, 459, 201, 281, false, digit_row},
    {49, PANEL_INNER_RIGHT, 377, 410, true, percentage_button},
    {51, PANEL_INNER_RIGHT, 420, 442, true, bar},
    {12, 38, 454, 480, false, toggle_instant_box, TEXT_INSTANT_BOX},
    {176, 202, 454, 480, false, toggle_instant_bar, TEXT_INSTANT_BAR},
    {338, 400, 454, 480, false, clear_amount, TEXT_CLEAR},
    {426, 468, 454, 480, false, backspace_key, TEXT_CLOSE},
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
        act_on_release(DISPATCH_PANEL, dispatch_point_under(screen.release_x, screen.release_y));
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

// A rectangle of the designed panel, as the layout draws it.
static void fill(const DispatchLayout &layout, float left, float top, float right, float bottom,
                 ALLEGRO_COLOR colour) {
    const PanelPoint from = laid_out(layout, left, top), to = laid_out(layout, right, bottom);
    al_draw_filled_rectangle(from.x, from.y, to.x, to.y, colour);
}

static void fill(const DispatchLayout &layout, const PanelArea &area, ALLEGRO_COLOR colour) {
    fill(layout, area.left, area.top, area.right, area.bottom, colour);
}

static void fill_triangle(const DispatchLayout &layout, PanelPoint a, PanelPoint b, PanelPoint c) {
    const PanelPoint p = laid_out(layout, a.x, a.y), q = laid_out(layout, b.x, b.y),
                     r = laid_out(layout, c.x, c.y);
    al_draw_filled_triangle(p.x, p.y, q.x, q.y, r.x, r.y, PANEL_ACCENT);
}

// Each button is exactly as wide as its label, 8 px apart.
static void draw_button_row(const DispatchLayout &layout) {
    const DispatchControl buttons[] = {DISPATCH_KILL, DISPATCH_CHASE, DISPATCH_RETREAT,
                                       DISPATCH_SEND};
    const ALLEGRO_COLOR colours[] = {margin_colour(KILL_FACTOR), margin_colour(CHASE_FACTOR),
                                     retreat_colour(), PANEL_ACCENT};
    const float top = DISPATCH_PANEL[DISPATCH_BUTTON_ROW].top;
    const float height = line_height(font_large);
    float left = PANEL_MARGIN;
    for (int b = 0; b < 4; b++) {
        const char *label = DISPATCH_PANEL[buttons[b]].label;
        const float width = text_width(font_large, label);
        fill(layout, left, top, left + width, top + height, PANEL_DARK);
        const PanelPoint at = laid_out(layout, left, top);
        draw_text(font_large, colours[b], at.x, at.y, 0, label);
        left += width + DISPATCH_BUTTON_GAP;
    }
}

// With no ships at the source the fill runs to the bar's right end.
static void draw_bar_fill(const DispatchLayout &layout) {
    if (autopilot != 0 || whole_ships(screen.dispatch_amount) == 0) return;
    const PanelArea &bar = DISPATCH_PANEL[DISPATCH_BAR];
    const int ships = source().ships;
    const float right =
        ships == 0 ? bar.right : bar.left + screen.dispatch_amount / (float)ships * bar_length();
    fill(layout, bar.left, bar.top, right, bar.bottom, PANEL_ACCENT);
}

// An arrow whose tip is on the x = tip edge of the control, its base on the other;
// its tip stays level with the middle of the row it grows with.
static void draw_arrow(const DispatchLayout &layout, const PanelArea &arrow, float tip,
                       float base) {
    const float middle = (arrow.top + arrow.bottom) / 2;
    fill_triangle(layout, {tip, middle}, {base, arrow.top}, {base, arrow.bottom});
}

// The two point away from each other.
static void draw_held_controls(const DispatchLayout &layout) {
    draw_arrow(layout, DISPATCH_MINUS, DISPATCH_MINUS.left, DISPATCH_MINUS.right);
    draw_arrow(layout, DISPATCH_PLUS, DISPATCH_PLUS.right, DISPATCH_PLUS.left);
}

static void draw_amount_controls(const DispatchLayout &layout) {
    fill(layout, PANEL_MARGIN, AMOUNT_TOP, PANEL_INNER_RIGHT, AMOUNT_BOTTOM, PANEL_ACCENT);
    const PanelPoint amount = laid_out(layout, AMOUNT_X, AMOUNT_TOP);
    draw_number(font_huge, PANEL_BLACK, amount.x, amount.y, ALLEGRO_ALIGN_CENTRE,
                whole_ships(screen.dispatch_amount));
    const PanelPoint sign = laid_out_in_row(layout, ROW_PERCENT, PANEL_MARGIN, PERCENT_SIGN_TOP);
    draw_text(font_large, PANEL_ACCENT, sign.x, sign.y, 0, TEXT_PERCENT);
    const PanelArea &percent = DISPATCH_PANEL[DISPATCH_PERCENT];
    for (int k = 0; k < 10; k++) {
        const float left = percent.left + PERCENT_PITCH * (float)k;
        fill(layout, left, percent.top, left + PERCENT_BUTTON_WIDTH, percent.bottom, PANEL_DARK);
        const PanelPoint caption = laid_out_in_row(
            layout, ROW_PERCENT, left + PERCENT_BUTTON_WIDTH / 2, PERCENT_CAPTION_TOP);
        draw_number(font_small, PANEL_ACCENT, caption.x, caption.y, ALLEGRO_ALIGN_CENTRE,
                    10 * (k + 1));
    }
    draw_held_controls(layout);
    fill(layout, DISPATCH_PANEL[DISPATCH_BAR], PANEL_DARK);
    draw_bar_fill(layout);
}

// An option's caption, beside or on its control.
static void draw_option_caption(const DispatchLayout &layout, float x, int align,
                                ALLEGRO_COLOR colour, const char *caption) {
    const PanelPoint at = laid_out_in_row(layout, ROW_OPTIONS, x, OPTIONS_CAPTION_TOP);
    draw_text(font_small, colour, at.x, at.y, align, caption);
}

// A check box, its mark inset from the left and top by 6 and from the right
// by right_inset, and its caption beside it.
static void draw_check_box(const DispatchLayout &layout, const PanelArea &box, bool checked,
                           float right_inset, float caption_x) {
    fill(layout, box, PANEL_ACCENT);
    if (checked)
        fill(layout, box.left + 6, box.top + 6, box.right - right_inset, box.bottom - 6,
             PANEL_DARK);
    draw_option_caption(layout, caption_x, 0, PANEL_ACCENT, box.label);
}

static void draw_options_row(const DispatchLayout &layout) {
    draw_check_box(layout, DISPATCH_PANEL[DISPATCH_INSTANT_BOX], instant_box != 0, 6,
                   INSTANT_BOX_CAPTION_X);
    draw_check_box(layout, DISPATCH_PANEL[DISPATCH_INSTANT_BAR], instant_bar != 0, 8,
                   INSTANT_BAR_CAPTION_X);
    const PanelArea &clear = DISPATCH_PANEL[DISPATCH_CLEAR];
    fill(layout, clear, PANEL_ACCENT);
    draw_option_caption(layout, CLEAR_CAPTION_X, ALLEGRO_ALIGN_CENTRE, PANEL_BLACK, clear.label);
    // The backspace key is drawn a pixel beyond its area above and below.
    const PanelArea &key = DISPATCH_PANEL[DISPATCH_BACKSPACE];
    fill_triangle(layout, {key.left, (key.top + key.bottom) / 2},
                  {BACKSPACE_SQUARE_LEFT, key.top - 1}, {BACKSPACE_SQUARE_LEFT, key.bottom + 1});
    fill(layout, BACKSPACE_SQUARE_LEFT, key.top - 1, key.right, key.bottom + 1, PANEL_ACCENT);
    draw_option_caption(layout, BACKSPACE_CAPTION_X, ALLEGRO_ALIGN_CENTRE, PANEL_BLACK, key.label);
}

void draw_dispatch_panel() {
    const DispatchLayout layout = dispatch_layout();
    const BoxOrigin origin(place_panel(layout.lowest_top, layout.box_width));
    al_draw_filled_rounded_rectangle(0, 0, layout.width, layout.height, PANEL_ROUNDING,
                                     PANEL_ROUNDING, PANEL_BG);
    draw_close_box();
    draw_text(font_huge, PANEL_BLACK, PANEL_CENTRE, 0, ALLEGRO_ALIGN_CENTRE, source().name);
    draw_text(font_large, PANEL_BLACK, PANEL_CENTRE, FIGURES_TOP, ALLEGRO_ALIGN_CENTRE, TEXT_TO);
    draw_text(font_huge, PANEL_BLACK, PANEL_CENTRE, TARGET_NAME_TOP, ALLEGRO_ALIGN_CENTRE,
              target().name);
    draw_number(font_large, PANEL_ACCENT, SOURCE_SHIPS_X, FIGURES_TOP, ALLEGRO_ALIGN_CENTRE,
                source().ships);
    draw_number(font_large, PANEL_ACCENT, TARGET_SHIPS_X, FIGURES_TOP, ALLEGRO_ALIGN_CENTRE,
                target().ships);
    // The digits stand between two rules, each a pixel above a bound of the row.
    const PanelArea &digits = DISPATCH_PANEL[DISPATCH_DIGITS];
    draw_rule(digits.top - 1);
    draw_digit_row(digits.top);
    draw_rule(digits.bottom - 1);
    draw_amount_controls(layout);
    draw_options_row(layout);
    draw_button_row(layout);
}
