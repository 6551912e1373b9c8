// The interface's state and the three stack operations.
#include "ui/screen_state.h"

#include <cinttypes>
#include <cstdio>

#include "game/daily.h"
#include "game/history.h"
#include "game/replay.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/box_placement.h"
#include "ui/dispatch_layout.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/fleet_label.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/keyboard_play.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/panel_parts.h"
#include "ui/replay_view.h"
#include "ui/settings.h"
#include "ui/signs.h"

// Holds the interface's state in one global and offers the operations that move it between
// screens, plus a JSON report of it. The static zero start puts top at 0 with SCREEN_MAP in slot
// 0, so a program begins on the running map. The slot at top says which screen takes input, and
// the slots below it are what closing that screen returns to. The report gathers its nested values
// in buffers of their own, writes the main fields in one go, then appends keyboard play and a
// watched replay.
ScreenState screen;

void screen_push(int state) {
    screen.top += 1;
    screen.stack[screen.top] = state;
}

void screen_pop() {
    // The slot left behind goes back to 0, which is SCREEN_MAP.
    screen.stack[screen.top] = 0;
    screen.top -= 1;
}

// The depth stays the same, so a dispatch or order panel that takes the place of a target pick
// closes straight to the map, running or paused, that the pick was opened from.
void screen_replace(int state) {
    screen.stack[screen.top] = state;
}

// The paused map is only ever pushed onto the map and popped back off it, and
// every other state above it keeps it below them.
bool game_paused() {
    // Slots above top don't count. With map, paused, pick_target the world waits; with map,
    // pick_target it runs on.
    for (int level = 0; level <= screen.top; level++)
        if (screen.stack[level] == SCREEN_PAUSED) return true;
    return false;
}

static const char *screen_name(int state) {
    switch (state) {
    case SCREEN_MAP:
        return "map";
    case SCREEN_DISPATCH:
        return "dispatch";
    case SCREEN_ORDER:
        return "order";
    case SCREEN_MENU:
        return "menu";
    case SCREEN_PICK_TARGET:
        return "pick_target";
    case SCREEN_PAUSED:
        return "paused";
    }
    return "unknown";
}

// The scale the open panel is drawn at; 1 with none open.
static float open_panel_scale() {
    // The scale is worked out afresh from the same layout values on each call, so the report and
    // open_panel_point agree on it.
    switch (screen.stack[screen.top]) {
    case SCREEN_DISPATCH: {
        const DispatchLayout layout = dispatch_layout();
        return box_scale(layout.lowest_top, layout.box_width);
    }
    case SCREEN_ORDER:
        return box_scale(ORDER_LOWEST_TOP);
    }
    return 1.0f;
}

// text as the inside of a JSON string: quotes and backslashes escaped, line breaks as \n.
static void json_escape(const char *text, char *out, size_t size) {
    size_t at = 0;
    // Two free bytes and the terminator are needed before each character, since one may become an
    // escaped pair. Text that doesn't fit is cut between characters, never inside a pair.
    for (; *text && at + 2 < size; text++) {
        if (*text == '"' || *text == '\\' || *text == '\n') out[at++] = '\\';
        out[at++] = *text == '\n' ? 'n' : *text;
    }
    out[at] = '\0';
}

// What follows "fleet": an object, or null.
static int describe_pointed_fleet(char *out, int size) {
    const PointedFleet fleet = pointed_fleet();
    // A negative slot means no fleet is pointed at.
    if (fleet.slot < 0) return std::snprintf(out, (size_t)size, "null");
    return std::snprintf(out, (size_t)size,
                         "{\"slot\":%d,\"owner\":%d,\"ships\":%d,\"destination\":%d,"
                         "\"arrivalTicks\":%" PRIu64 "}",
                         fleet.slot, fleet.owner, fleet.ships, fleet.destination,
                         fleet.ticks_to_arrival);
}

// What follows "signs": an array.
static int describe_signs(char *out, int size) {
    int at = std::snprintf(out, (size_t)size, "[");
    // Once a sign no longer fits, at has reached size, which ends the loop and skips the closing
    // bracket.
    for (int k = 0; k < drawn_sign_count() && at >= 0 && at < size; k++) {
        // Twice the sign's own size holds the text even if every character is escaped.
        char text[2 * SIGN_TEXT_SIZE];
        json_escape(drawn_sign_text(k), text, sizeof text);
        const ScreenBox box = drawn_sign_box(k);
        at +=
            std::snprintf(out + at, (size_t)(size - at),
                          "%s{\"text\":\"%s\",\"box\":[%g,%g,%g,%g]}", k ? "," : "", text,
                          (double)box.left, (double)box.top, (double)box.right, (double)box.bottom);
    }
    if (at >= 0 && at < size) at += std::snprintf(out + at, (size_t)(size - at), "]");
    return at;
}

int describe_screen_state(char *out, int size) {
    char notice[2 * NOTICE_TEXT_SIZE];
    json_escape(notice_text(), notice, sizeof notice);
    // The longest object is 122 characters: 58 of fixed text, four ints of up to 11 and a tick
    // count of up to 20.
    char fleet[160];
    describe_pointed_fleet(fleet, (int)sizeof fleet);
    char signs[STATE_TEXT_SIZE / 2];
    describe_signs(signs, (int)sizeof signs);
    const int star = star_with_tooltip();
    const BoxCorner tooltip =
        star != NO_STAR ? box_beside(star, STAR_TOOLTIP_LOWEST_TOP) : BoxCorner{-1, -1, 0};
    int at = std::snprintf(
        out, (size_t)size,
        "\"screen\":\"%s\",\"view\":\"%s\",\"paused\":%s,\"pointerX\":%d,"
        "\"pointerY\":%d,\"source\":%d,\"target\":%d,\"panelX\":%d,"
        "\"panelY\":%d,\"panelScale\":%g,\"mapScale\":%g,\"zoom\":%g,\"viewLeft\":%g,"
        "\"viewTop\":%g,\"tooltipX\":%d,\"tooltipY\":%d,\"tick\":%" PRIu64 ",\"hint\":%s,"
        "\"marks\":%s,\"muted\":%s,\"notice\":\"%s\",\"fleet\":%s,\"signs\":%s",
        screen_name(screen.stack[screen.top]), overlay_name(), game_paused() ? "true" : "false",
        (int)screen.mouse_x, (int)screen.mouse_y, screen.selected_source, screen.selected_target,
        screen.panel_x, screen.panel_y, (double)open_panel_scale(), (double)map_view.scale,
        (double)map_view.zoom, (double)map_view.left, (double)map_view.top, tooltip.left,
        tooltip.top, tick, first_start_hint_shown() ? "true" : "false",
        marks_shown() ? "true" : "false", settings.muted ? "true" : "false", notice, fleet, signs);
    // The comma replaces the terminator, so a byte must remain after it for the next one. With
    // size 100, at 98 still appends and at 99 doesn't.
    if (at >= 0 && at + 1 < size) {
        out[at++] = ',';
        at += describe_keyboard_play(out + at, size - at);
    }
    // Checked again, because the keyboard fields may have carried at past the end.
    if (overlay_shown() == OverlayView::replay && at >= 0 && at + 1 < size) {
        out[at++] = ',';
        at += describe_replay_view(out + at, size - at);
    }
    return at;
}

void open_panel_point(float x, float y, float *display_x, float *display_y) {
    PanelPoint at{x, y};
    // The dispatch panel's controls move with its layout, so the designed point is first taken to
    // its laid-out place; the order panel's points are used as they are.
    if (screen.stack[screen.top] == SCREEN_DISPATCH) at = laid_out(dispatch_layout(), x, y);
    // The scale applies to the offset inside the panel, not to its corner: corner 100, offset 20
    // and scale 1.5 give 130.
    const float scale = open_panel_scale();
    *display_x = (float)screen.panel_x + at.x * scale;
    *display_y = (float)screen.panel_y + at.y * scale;
}

void pause_map() {
    // Closing down to slot 0 first leaves exactly one paused state above it, even when the map was
    // already paused below a panel.
    while (screen.top > 0)
        screen_pop();
    screen_push(SCREEN_PAUSED);
}

void reset_screen() {
    // This overwrites screen.keys too, so the keyboard picks are cleared after it, not before.
    screen = ScreenState{};
    forget_keyboard_picks();
}

void open_new_game_screen() {
    screen.mouse_held = 0;
    // A release still waiting here would otherwise be taken as a click on the new map.
    screen.mouse_released = 0;
    screen.selected_source = NO_STAR;
    screen.selected_target = NO_STAR;
    screen.stack[0] = SCREEN_MAP;
    screen.stack[1] = SCREEN_PAUSED;
    screen.stack[2] = SCREEN_MAP;
    screen.stack[3] = SCREEN_MAP;
    // Slot 1 is current, so the first empty-space right click pops to the running map in slot 0.
    screen.top = 1;
    forget_keyboard_picks();
}

void start_new_game() {
    // Only the making of the galaxy differs for a daily game; the steps after it are shared.
    if (resources.daily)
        new_daily_game(resources.daily_day);
    else
        new_game();
    history_start();
    record_new_match();
    open_new_game_screen();
}
