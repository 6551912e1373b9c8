// Keyboard play: picking stars and working the panels with keys alone. Every
// pick and press goes the way a click goes (ui/screens.h, the panels'
// release areas), so the rules see the same commands whichever way they came.
#include "ui/keyboard_play.h"

#include <allegro5/allegro_primitives.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/rules.h"
#include "game/state.h"
#include "ui/interface.h"
#include "ui/key_names.h"
#include "ui/labels.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/signs.h"
#include "ui/spoken.h"

// How Enter presses a control: as a release at its middle; as a button held
// on it for one pass (the dispatch panel's minus and plus); or as a release on
// the bar where the amount already reaches, which an instant bar sends.
enum class Press { release, held, bar };

struct FocusStop {
    char name[16];
    float left, top, right, bottom; // the ring's rectangle, in the panel's layout
    Press press = Press::release;
};

static constexpr int MOST_STOPS = 40;
static constexpr float DIGIT_HALF_WIDTH = 22;
static constexpr float RING = 3; // the focus ring's width, outside the control

struct FocusStops {
    FocusStop stops[MOST_STOPS];
    int count = 0, home = 0; // home: the control Enter's own meaning presses
    void add(const char *name, const PanelArea &area, Press press = Press::release) {
        add(name, area.left, area.top, area.right, area.bottom, press);
    }
    void add(const char *name, float left, float top, float right, float bottom,
             Press press = Press::release) {
        FocusStop &stop = stops[count++];
        std::snprintf(stop.name, sizeof stop.name, "%s", name);
        stop.left = left, stop.top = top, stop.right = right, stop.bottom = bottom;
        stop.press = press;
    }
    void add_digits(float top, float bottom) {
        for (int k = 0; k < 10; k++) {
            char name[16];
            std::snprintf(name, sizeof name, "digit_%d", k);
            const float centre = FIRST_DIGIT_CENTRE + DIGIT_PITCH * (float)k;
            add(name, centre - DIGIT_HALF_WIDTH, top, centre + DIGIT_HALF_WIDTH, bottom);
        }
    }
};

// The dispatch panel's controls from top to bottom, left to right; the focus
// starts on Send, which Enter's own meaning presses.
static const FocusStops &dispatch_stops() {
    static FocusStops made;
    if (made.count) return made;
    made.add("close", DISPATCH_PANEL[DISPATCH_CLOSE]);
    made.add("all_ships", DISPATCH_PANEL[DISPATCH_ALL_SHIPS]);
    made.add_digits(DISPATCH_PANEL[DISPATCH_DIGITS].top, DISPATCH_PANEL[DISPATCH_DIGITS].bottom);
    const PanelArea &percent = DISPATCH_PANEL[DISPATCH_PERCENT];
    for (int k = 0; k < 10; k++) {
        char name[16];
        std::snprintf(name, sizeof name, "percent_%d", 10 * (k + 1));
        const float left = percent.left + PERCENT_PITCH * (float)k;
        made.add(name, left, percent.top, left + PERCENT_BUTTON_WIDTH, percent.bottom);
    }
    made.add("minus", DISPATCH_MINUS, Press::held);
    made.add("plus", DISPATCH_PLUS, Press::held);
    made.add("bar", DISPATCH_PANEL[DISPATCH_BAR], Press::bar);
    made.add("instant_box", DISPATCH_PANEL[DISPATCH_INSTANT_BOX]);
    made.add("instant_bar", DISPATCH_PANEL[DISPATCH_INSTANT_BAR]);
    made.add("clear", DISPATCH_PANEL[DISPATCH_CLEAR]);
    made.add("backspace", DISPATCH_PANEL[DISPATCH_BACKSPACE]);
    made.add("kill", DISPATCH_PANEL[DISPATCH_KILL]);
    made.add("chase", DISPATCH_PANEL[DISPATCH_CHASE]);
    made.add("no_retreat", DISPATCH_PANEL[DISPATCH_RETREAT]);
    made.home = made.count;
    made.add("send", DISPATCH_PANEL[DISPATCH_SEND]);
    return made;
}

// The standing-order panel's; the focus starts on Order, which Enter's own
// meaning (the commit) presses.
static const FocusStops &order_stops() {
    static FocusStops made;
    if (made.count) return made;
    made.add("close", ORDER_PANEL[ORDER_CLOSE]);
    made.add_digits(ORDER_PANEL[ORDER_DIGITS].top, ORDER_PANEL[ORDER_DIGITS].bottom);
    made.add("if_over", ORDER_PANEL[ORDER_IF_OVER]);
    made.add("clear", ORDER_PANEL[ORDER_CLEAR]);
    made.add("backspace", ORDER_PANEL[ORDER_BACKSPACE]);
    made.add("send", ORDER_PANEL[ORDER_SEND]);
    made.add("stop_all", ORDER_PANEL[ORDER_STOP_ALL]);
    made.add("bump", ORDER_PANEL[ORDER_BUMP]);
    made.home = made.count;
    made.add("order", ORDER_PANEL[ORDER_COMMIT]);
    made.add("redirect", ORDER_PANEL[ORDER_REDIRECT]);
    return made;
}

static KeyboardPicks &keys = screen.keys;

static int top_state() {
    return screen.stack[screen.top];
}

// The open panel's controls, or null with none open.
static const FocusStops *open_panel_stops() {
    if (top_state() == SCREEN_DISPATCH) return &dispatch_stops();
    if (top_state() == SCREEN_ORDER) return &order_stops();
    return nullptr;
}

// A panel opens with the focus at home.
static int focus_now(const FocusStops &stops) {
    return keys.focus_state == top_state() ? keys.focus : stops.home;
}

void forget_keyboard_picks() {
    keys = KeyboardPicks{NO_STAR, -1, NO_STAR, 0, NO_STAR, -1, 0, 0, 0, "", NO_STAR};
}

static bool picking_state() {
    const int state = top_state();
    return state == SCREEN_MAP || state == SCREEN_PAUSED || state == SCREEN_PICK_TARGET;
}

static bool valid_star(int star) {
    return star >= 0 && star < star_count;
}

// Where the player's picks are ordered from: the source last picked, else the capital.
static int anchor_star() {
    if (valid_star(screen.selected_source)) return screen.selected_source;
    const int capital = empires[PLAYER].home_star;
    return valid_star(capital) ? capital : 0;
}

static int distance_between(int a, int b) {
    return star_distance(stars[a].x, stars[a].y, stars[b].x, stars[b].y);
}

// The orders a cycle goes in: true when a comes before b.
static bool before(int kind, int anchor, int a, int b) {
    if (kind == KEY_STRONGEST_STAR && stars[a].ships != stars[b].ships)
        return stars[a].ships > stars[b].ships;
    if (kind != KEY_STRONGEST_STAR) {
        const int da = distance_between(anchor, a), db = distance_between(anchor, b);
        if (da != db) return da < db;
    }
    return a < b;
}

// Whether a star takes part in the cycle: the player's own for a source,
// any other star within travel range of the source for a target.
static bool in_cycle(int kind, int anchor, int star) {
    if (kind != KEY_NEXT_TARGET) return stars[star].owner == PLAYER;
    return star != anchor && distance_between(anchor, star) <= travel_range;
}

// The n-th star of the cycle in its order (n below their count), found
// without a list: the star that exactly n of the others come before.
static int nth_in_cycle(int kind, int anchor, int n) {
    for (int s = 0; s < star_count; s++) {
        if (!in_cycle(kind, anchor, s)) continue;
        int ahead = 0;
        for (int c = 0; c < star_count; c++)
            if (c != s && in_cycle(kind, anchor, c) && before(kind, anchor, c, s)) ahead++;
        if (ahead == n) return s;
    }
    return NO_STAR;
}

static int cycle_length(int kind, int anchor) {
    int count = 0;
    for (int s = 0; s < star_count; s++)
        count += in_cycle(kind, anchor, s);
    return count;
}

// A source picked as a click on it picks it; while a target is being picked
// the source changes and the picking goes on.
static void pick_source(int star) {
    screen.selected_source = star;
    keys.target = NO_STAR;
    if (top_state() != SCREEN_PICK_TARGET) screen_push(SCREEN_PICK_TARGET);
}

// The next star of a cycle. A cycle goes on while its last pick stands; any
// other pick starts it afresh from where the picks stand now.
static void pick_next(int kind) {
    const int picked = kind == KEY_NEXT_TARGET ? keys.target : screen.selected_source;
    const int anchor = kind == KEY_NEXT_TARGET ? screen.selected_source : anchor_star();
    if (keys.cycle_kind != kind || keys.cycle_picked != picked || picked == NO_STAR ||
        (kind == KEY_NEXT_TARGET && keys.cycle_anchor != anchor)) {
        keys.cycle_kind = kind;
        keys.cycle_anchor = anchor;
        // The nearest cycle starts at the source itself unless that is being picked from.
        keys.cycle_next = kind == KEY_NEAREST_STAR && top_state() == SCREEN_PICK_TARGET &&
                                  in_cycle(kind, anchor, anchor)
                              ? 1
                              : 0;
    }
    const int length = cycle_length(kind, keys.cycle_anchor);
    if (length == 0) return;
    const int star = nth_in_cycle(kind, keys.cycle_anchor, keys.cycle_next % length);
    keys.cycle_next = keys.cycle_next % length + 1;
    keys.cycle_picked = star;
    if (kind == KEY_NEXT_TARGET)
        keys.target = star;
    else
        pick_source(star);
}

static bool starts_with(const char *name, const char *query) {
    for (; *query; name++, query++)
        if (std::tolower((unsigned char)*name) != *query) return false;
    return true;
}

// The star the query names: of the player's own while a source is picked, of
// all while a target is; the nearest to the source (or the capital) first.
static int find_match() {
    if (!keys.query[0]) return NO_STAR;
    const bool own = top_state() != SCREEN_PICK_TARGET;
    const int anchor = anchor_star();
    int best = NO_STAR;
    for (int s = 0; s < star_count; s++) {
        if ((own && stars[s].owner != PLAYER) || !starts_with(stars[s].name, keys.query)) continue;
        if (best == NO_STAR || before(KEY_NEAREST_STAR, anchor, s, best)) best = s;
    }
    return best;
}

static void close_search() {
    keys.searching = 0;
    keys.query[0] = '\0';
    keys.match = NO_STAR;
}

static void choose_match() {
    const int star = keys.match;
    const bool target = top_state() == SCREEN_PICK_TARGET;
    close_search();
    if (star == NO_STAR) return;
    if (target)
        keys.target = star;
    else
        pick_source(star);
}

bool name_search_takes(int keycode) {
    if (!keys.searching || keycode == ALLEGRO_KEY_ESCAPE) return false;
    const size_t length = std::strlen(keys.query);
    if (keycode >= ALLEGRO_KEY_A && keycode <= ALLEGRO_KEY_Z) {
        if (length + 1 < sizeof keys.query) {
            keys.query[length] = (char)('a' + (keycode - ALLEGRO_KEY_A));
            keys.query[length + 1] = '\0';
        }
    } else if (keycode == ALLEGRO_KEY_BACKSPACE) {
        if (length == 0)
            close_search();
        else
            keys.query[length - 1] = '\0';
    } else if (keycode == ALLEGRO_KEY_ENTER) {
        choose_match();
        return true;
    }
    if (keys.searching) keys.match = find_match();
    return true;
}

// Enter on the focused control: what the pointer would do there.
static void press(const FocusStop &stop) {
    float x = (stop.left + stop.right) / 2, y = (stop.top + stop.bottom) / 2;
    if (stop.press == Press::bar && stars[screen.selected_source].ships > 0)
        x = stop.left + screen.dispatch_amount / (float)stars[screen.selected_source].ships *
                            (stop.right - stop.left);
    float display_x, display_y;
    open_panel_point(x, y, &display_x, &display_y);
    if (stop.press == Press::held) {
        screen.mouse_held = LEFT_BUTTON;
        screen.press_x = display_x;
        screen.press_y = display_y;
        keys.held = 1;
    } else {
        screen.mouse_released = LEFT_BUTTON;
        screen.release_x = display_x;
        screen.release_y = display_y;
    }
}

static void move_focus(const FocusStops &stops, int step) {
    keys.focus = (focus_now(stops) + step + stops.count) % stops.count;
    keys.focus_state = top_state();
}

// Tab moves the focus only where it means nothing else (the dispatch panel)
// and is still handed on; Enter presses the focused control, and on the
// control where the focus starts it keeps its own meaning.
static int panel_key(const FocusStops &stops, int keycode) {
    switch (keycode) {
    case ALLEGRO_KEY_TAB:
        if (top_state() == SCREEN_DISPATCH) move_focus(stops, 1);
        return keycode;
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_DOWN:
        move_focus(stops, 1);
        return 0;
    case ALLEGRO_KEY_LEFT:
    case ALLEGRO_KEY_UP:
        move_focus(stops, -1);
        return 0;
    case ALLEGRO_KEY_ENTER:
        if (focus_now(stops) == stops.home) return keycode;
        press(stops.stops[focus_now(stops)]);
        return 0;
    }
    return keycode;
}

// The picking keys on the map, running or paused, and while a target is picked.
static int picking_key(int keycode) {
    const int state = top_state();
    const bool picking_target = state == SCREEN_PICK_TARGET;
    const int *bound = settings.keys;
    if (keycode == bound[KEY_PAUSE] && !picking_target) {
        if (state == SCREEN_MAP)
            screen_push(SCREEN_PAUSED);
        else
            screen_pop();
    } else if (keycode == bound[KEY_NEAREST_STAR]) {
        pick_next(KEY_NEAREST_STAR);
    } else if (keycode == bound[KEY_STRONGEST_STAR]) {
        pick_next(KEY_STRONGEST_STAR);
    } else if (keycode == bound[KEY_NEXT_TARGET] && picking_target) {
        pick_next(KEY_NEXT_TARGET);
    } else if (keycode == bound[KEY_FIND]) {
        close_search();
        keys.searching = 1;
        speak_notice(picking_target ? TEXT_FIND_TARGET : TEXT_FIND_OWN); // the letters go to it now
    } else if (keycode == bound[KEY_DISPATCH] && picking_target && keys.target != NO_STAR) {
        pick_target(keys.target, LEFT_BUTTON);
    } else if (keycode == bound[KEY_ORDER] && picking_target && keys.target != NO_STAR) {
        pick_target(keys.target, RIGHT_BUTTON);
    } else if (keycode == bound[KEY_LET_GO] && picking_target) {
        pick_target(NO_STAR, LEFT_BUTTON);
    } else {
        return keycode;
    }
    return 0;
}

int keyboard_play_key(int keycode) {
    const FocusStops *stops = open_panel_stops();
    if (keycode == settings.keys[KEY_KEYBOARD_PLAY]) {
        settings.keyboard_play = 1 - settings.keyboard_play;
        show_notice(settings.keyboard_play ? TEXT_KEYBOARD_PLAY_ON : TEXT_KEYBOARD_PLAY_OFF,
                    KEY_NOTICE_SECONDS);
        return 0;
    }
    if (settings.main_digits && stops && keycode >= ALLEGRO_KEY_0 && keycode <= ALLEGRO_KEY_9)
        return ALLEGRO_KEY_PAD_0 + (keycode - ALLEGRO_KEY_0);
    if (!settings.keyboard_play) return keycode;
    if (stops) return panel_key(*stops, keycode);
    if (picking_state()) return picking_key(keycode);
    return keycode;
}

void follow_keyboard_play() {
    if (keys.held) {
        screen.mouse_held = 0;
        keys.held = 0;
    }
    if (top_state() != SCREEN_PICK_TARGET) keys.target = NO_STAR;
    if (keys.focus_state != top_state()) {
        keys.focus_state = -1;
        keys.focus = 0;
    }
    if (!keys.searching) return;
    if (!settings.keyboard_play || !picking_state() || overlay_shown() != OverlayView::none)
        close_search();
    else
        keys.match = find_match(); // stars change hands while the player types
}

int keyboard_target() {
    return settings.keyboard_play ? keys.target : NO_STAR;
}

bool name_search_open() {
    return keys.searching != 0;
}

static void draw_focus_ring(const FocusStops &stops) {
    if (!valid_star(screen.selected_target) || !valid_star(screen.selected_source)) return;
    const FocusStop &stop = stops.stops[focus_now(stops)];
    float left, top, right, bottom;
    open_panel_point(stop.left, stop.top, &left, &top);
    open_panel_point(stop.right, stop.bottom, &right, &bottom);
    const ALLEGRO_COLOR ink = al_map_rgb(255, 214, 0);
    al_draw_filled_rectangle(left - RING, top - RING, right + RING, top, ink);
    al_draw_filled_rectangle(left - RING, bottom, right + RING, bottom + RING, ink);
    al_draw_filled_rectangle(left - RING, top, left, bottom, ink);
    al_draw_filled_rectangle(right, top, right + RING, bottom, ink);
}

static void draw_search() {
    char line[64];
    std::snprintf(line, sizeof line, "%s %s",
                  top_state() == SCREEN_PICK_TARGET ? TEXT_FIND_TARGET : TEXT_FIND_OWN, keys.query);
    Sign sign;
    sign.add(line, sign_amber());
    sign.add(keys.match != NO_STAR ? stars[keys.match].name : TEXT_FIND_NONE, sign_white(),
             keys.match != NO_STAR ? stars[keys.match].owner : 0);
    put_sign(sign, (float)session.display_width / 2, (float)session.display_height / 3);
}

void draw_keyboard_play() {
    if (!settings.keyboard_play) return;
    if (const FocusStops *stops = open_panel_stops()) draw_focus_ring(*stops);
    if (keys.searching) draw_search();
}

int describe_keyboard_play(char *out, int size) {
    const FocusStops *stops = settings.keyboard_play ? open_panel_stops() : nullptr;
    int own_fleets = 0;
    for (int slot = 0; slot <= fleet_high; slot++)
        own_fleets += fleets[slot].owner == PLAYER;
    return std::snprintf(
        out, (size_t)size,
        "\"keyboardPlay\":%s,\"mainDigits\":%s,\"keyTarget\":%d,\"keyFocus\":\"%s\","
        "\"search\":%s,\"query\":\"%s\",\"searchMatch\":%d,\"ownFleets\":%d",
        settings.keyboard_play ? "true" : "false", settings.main_digits ? "true" : "false",
        keyboard_target(), stops ? stops->stops[focus_now(*stops)].name : "",
        keys.searching ? "true" : "false", keys.query, keys.match, own_fleets);
}
