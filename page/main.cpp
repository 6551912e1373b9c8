// starhold in a web page: the browser offers a frame per refresh of the
// screen, and the game takes at most 60 of them a second, one main-loop pass
// each, so the world runs at the pace it is balanced for on any screen.
// Escape saves, stops the loop and leaves the last frame on the page.
// The page (keeping.js, controls.js) calls the entry points below
// between passes.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "game/replay.h"
#include "game/replay_format.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/state.h"
#include "page/page.h"
#include "page/watching.h"
#include "platform/web/canvas.h"
#include "ui/empire_marks.h"
#include "ui/fleet_label.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/keyboard_play.h"
#include "ui/labels.h"
#include "ui/main_loop.h"
#include "ui/map_texts.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/replay_view.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/star_picking.h"

static constexpr double PASS_MS = 1000.0 / TICKS_PER_SECOND;
// A frame a little early still counts, or a 60 Hz screen whose frames jitter
// would lose every other one.
static constexpr double EARLY_MS = 2.0;
// A frame this late is a stall (a hidden tab), not jitter: a frame one pass
// late after an early one that had to wait keeps the count, whichever way the
// clock's times round.
static constexpr double STALL_MS = 2 * PASS_MS;
static double due_ms = 0;   // when the next pass is due
static bool started;        // start-up ended without stopping the program
static bool running = true; // until Escape or the hand-over

// Passes are due every PASS_MS; after a stall the next frame passes and the
// count starts afresh rather than catching up.
static bool pass_due() {
    const double now = emscripten_get_now();
    if (now < due_ms - EARLY_MS) return false;
    due_ms = now - due_ms >= STALL_MS ? now + PASS_MS : due_ms + PASS_MS;
    return true;
}

static void stop() {
    if (watching_replay()) leave_replay(); // the player's game is the one saved
    running = false;
    shutdown_game();
    starhold_js_stop_refreshes();
}

// While a replay is watched its viewer takes the passes, and Escape closes it.
static void frame() {
    if (!pass_due()) return;
    // An open panel keeps the layout it opened with: a press is never judged
    // by another layout than the one it was made on.
    const int open = screen.stack[screen.top];
    if (open != SCREEN_DISPATCH && open != SCREEN_ORDER)
        screen.finger_size = starhold_js_finger_size();
    bool go_on = true;
    if (!watching_replay())
        go_on = main_pass();
    else if (!replay_view_pass())
        leave_replay();
    starhold_js_keep_saves();
    const int state = screen.stack[screen.top];
    starhold_js_show_state(game_speed, game_paused() ? 1 : 0, autopilot,
                           (state == SCREEN_MAP || state == SCREEN_PAUSED) &&
                               overlay_shown() == OverlayView::none,
                           settings.marks, settings.muted, watching_replay());
    if (go_on) return;
    stop();
    starhold_js_stopped();
}

extern "C" {
// Whether start-up went through: a failure there stops the program, and the
// page then shows the last line of its error stream as the reason.
EMSCRIPTEN_KEEPALIVE int starhold_web_started() {
    return started;
}

// For the page's touch handling: the dispatch panel's ◀ and ▶ act while the
// button is held, so there a finger holds the button from the start.
EMSCRIPTEN_KEEPALIVE int starhold_web_dispatch_panel_open() {
    return screen.stack[screen.top] == SCREEN_DISPATCH;
}

// The star a pointer at display position (x, y) would pick through the map
// view as it is now, or NO_STAR. The pointer is put back: this only asks. For
// the page's tests too, which find where a star can be touched.
EMSCRIPTEN_KEEPALIVE int starhold_web_star_under(int x, int y) {
    const float pointer_x = screen.mouse_x, pointer_y = screen.mouse_y;
    screen.mouse_x = (float)x;
    screen.mouse_y = (float)y;
    const int star = star_under_mouse();
    screen.mouse_x = pointer_x;
    screen.mouse_y = pointer_y;
    return star;
}

// For the page's touch handling: the pointer is on a fleet, whose label
// shows; a long press there only reads it.
EMSCRIPTEN_KEEPALIVE int starhold_web_fleet_pointed() {
    return pointed_fleet().slot >= 0;
}

// For the page's help key: while the game's name search is open, H is a letter of a name.
EMSCRIPTEN_KEEPALIVE int starhold_web_search_open() {
    return name_search_open();
}

// For the page's Resume/Pause control: a display position over no star, as a
// right click on empty space needs; -1 when the stars cover every one tried.
EMSCRIPTEN_KEEPALIVE int starhold_web_empty_point() {
    static constexpr int STEP = 16;
    for (int y = STEP / 2; y < session.display_height; y += STEP)
        for (int x = STEP / 2; x < session.display_width; x += STEP)
            if (starhold_web_star_under(x, y) == NO_STAR) return y * 65536 + x;
    return -1;
}

// Where each text the last frame drew on the map lies, as JSON: an array of
// {"kind", "star", "box": [left, top, right, bottom]}, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_map_texts() {
    static char texts[MOST_MAP_TEXTS * 96 + 2];
    int at = std::snprintf(texts, sizeof texts, "[");
    for (int k = 0; k < map_text_count(); k++) {
        const MapText &text = map_text(k);
        at += std::snprintf(texts + at, sizeof texts - (size_t)at,
                            "%s{\"kind\":\"%s\",\"star\":%d,\"box\":[%g,%g,%g,%g]}", k ? "," : "",
                            map_text_kind_name(text.kind), text.star, (double)text.box.left,
                            (double)text.box.top, (double)text.box.right, (double)text.box.bottom);
    }
    std::snprintf(texts + at, sizeof texts - (size_t)at, "]");
    return texts;
}

// A box of the display where every point picks STAR in the map view as it is
// now, "left top right bottom": for the page's tests.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_pick_spot(int star) {
    static char spot[96];
    const ScreenBox box = star_pick_spot(star);
    std::snprintf(spot, sizeof spot, "%g %g %g %g", (double)box.left, (double)box.top,
                  (double)box.right, (double)box.bottom);
    return spot;
}

// What the interface is doing after the last pass, as JSON, for the page's
// tests to wait on (Module.screenState): whether the loop still runs and the
// screen's state.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_screen_state() {
    static char state[STATE_TEXT_SIZE + 32]; // and whether it runs
    int at = std::snprintf(state, sizeof state, "{\"running\":%s,", running ? "true" : "false");
    at += describe_screen_state(state + at, (int)sizeof state - at - 1);
    std::snprintf(state + at, sizeof state - (size_t)at, "}");
    return state;
}

// Where a point of the open panel's designed layout (as starhold-panel-geometry
// states its controls) shows on the display, "x y": for the page's tests.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_panel_point(float x, float y) {
    static char point[48];
    float display_x, display_y;
    open_panel_point(x, y, &display_x, &display_y);
    std::snprintf(point, sizeof point, "%g %g", (double)display_x, (double)display_y);
    return point;
}

// The help for the page's Help dialog (its strip's Help, F1 or H): the
// replay viewer's while one is watched, else the game's with the page's own
// section, first on a touch device. A line each: "P\ttext" for the intro's
// lines, "H\theading", "R\tcontrol\taction".
EMSCRIPTEN_KEEPALIVE const char *starhold_web_help_text(int touch_first) {
    static char text[8192];
    const HelpText help = watching_replay()
                              ? replay_help()
                              : game_help(touch_first ? PageHelp::first : PageHelp::after);
    int at = 0;
    for (const char *line : help.intro)
        at += std::snprintf(text + at, sizeof text - (size_t)at, "P\t%s\n", line);
    for (std::span<const HelpLine> section : help.sections)
        for (const HelpLine &line : section)
            at += line.action
                      ? std::snprintf(text + at, sizeof text - (size_t)at, "R\t%s\t%s\n",
                                      line.control, line.action)
                      : std::snprintf(text + at, sizeof text - (size_t)at, "H\t%s\n", line.control);
    return text;
}

// On a first visit (the page keeps that it has run), the game's hint on how to
// start, in the page's words.
EMSCRIPTEN_KEEPALIVE void starhold_web_show_first_start_hint() {
    show_first_start_hint();
}

// The settings as the page keeps them in its storage: the desktop file's text.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_settings() {
    static char text[SETTINGS_TEXT_SIZE];
    format_settings(settings, text, (int)sizeof text);
    return text;
}

// Takes the settings the page kept; damaged ones mean the defaults, and say so.
EMSCRIPTEN_KEEPALIVE void starhold_web_use_settings(const char *text) {
    char why[120];
    if (!parse_settings(text, &settings, why, (int)sizeof why))
        std::fprintf(stderr, "settings: %s; the defaults\n", why);
    follow_marks_setting();
}

// The strip's volume control, 0 to MAX_VOLUME.
EMSCRIPTEN_KEEPALIVE void starhold_web_set_volume(int volume) {
    settings.volume = volume < 0 ? 0 : volume > MAX_VOLUME ? MAX_VOLUME : volume;
}

// Saves as S does. A hidden or closing page runs no more animation frames, so
// a key queued for the loop would never be taken. While a replay is watched
// the world is the replay's: the game was saved as watching began.
EMSCRIPTEN_KEEPALIVE void starhold_save() {
    if (!watching_replay()) save_game();
}

// Saves and stops for good, unless stopped already: the game moves to another tab.
EMSCRIPTEN_KEEPALIVE void starhold_hand_over() {
    if (running) stop();
}

// Why IMAGE (SIZE bytes) is not a save that L would load, or null when it is.
EMSCRIPTEN_KEEPALIVE const char *starhold_save_problem(const unsigned char *image, long size) {
    static char why[160];
    return save_image_valid(image, size, why, (int)sizeof why) ? nullptr : why;
}

// For the page's touch handling: two fingers moved the map's picture by
// (dx, dy) display pixels and spread apart by FACTOR about (x, y).
EMSCRIPTEN_KEEPALIVE void starhold_web_pan_and_zoom(float dx, float dy, float x, float y,
                                                    float factor) {
    pan_map(dx, dy);
    zoom_map_about(x, y, factor);
}

// Why no replay can be watched now, or null.
static const char *cannot_watch() {
    if (!running) return "the game has stopped";
    if (watching_replay()) return "a replay is being watched";
    return nullptr;
}

// Why the unpacked replay RAW (SIZE bytes) cannot be watched, or null once
// the viewer shows it over the game, which comes back when it closes.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_watch_replay(const unsigned char *raw, long size) {
    static char why[512];
    if (const char *busy = cannot_watch()) return busy;
    return watch_replay_over_game(raw, (size_t)size, nullptr, why, (int)sizeof why) ==
                   Watched::shown
               ? nullptr
               : why;
}

// Why the match in play cannot be watched from its start, or null once the
// viewer shows its own recording over it.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_watch_match() {
    static char why[512];
    if (const char *busy = cannot_watch()) return busy;
    return watch_match_over_game(why, (int)sizeof why) ? nullptr : why;
}

EMSCRIPTEN_KEEPALIVE int starhold_web_watching() {
    return watching_replay();
}

// The link read last, and what keeping.js reads of it: why it was refused
// (0 when it was read), its gzip bytes' address and size, how many bytes they
// may unpack to, and why its replay was refused: LINK_DAMAGED, LINK_FOREIGN
// (another version's) or LINK_NOT_CHECKED (its daily result's check failed;
// the reason says so in the player's words).
static LinkContent link_read;
static char *link_text; // the fragment, for the daily result it may carry
static uint32_t link_shown[5];
enum : uint32_t { LINK_DAMAGED, LINK_FOREIGN, LINK_NOT_CHECKED };

// TEXT is SIZE bytes: the fragment of a link, from its '#', and a NUL.
EMSCRIPTEN_KEEPALIVE const uint32_t *starhold_web_read_link(const char *text, long size) {
    static char why[256];
    std::free(link_read.packed);
    link_read = LinkContent{};
    const char *refused = "not a text";
    std::free(link_text);
    link_text = nullptr;
    if (size > 0 && text[size - 1] == '\0') {
        refused = read_replay_link(text, &link_read, why, (int)sizeof why) ? nullptr : why;
        link_text = strdup(text);
    }
    link_shown[0] = (uint32_t)(uintptr_t)refused;
    link_shown[1] = (uint32_t)(uintptr_t)link_read.packed;
    link_shown[2] = (uint32_t)link_read.size;
    link_shown[3] = (uint32_t)LINK_RAW_LIMIT;
    link_shown[4] = LINK_DAMAGED;
    return link_shown;
}

// Why the unpacked replay RAW of the link read last cannot be watched, or
// null once the viewer shows it over the game at the link's moment.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_watch_link(const unsigned char *raw, long size) {
    static char why[512];
    if (const char *busy = cannot_watch()) return busy;
    if (!link_text) return "no link was read";
    switch (watch_replay_over_game(raw, (size_t)size, link_text, why, (int)sizeof why)) {
    case Watched::shown:
        seek_replay_view(link_read.moment);
        return nullptr;
    case Watched::result_refused:
        link_shown[4] = LINK_NOT_CHECKED;
        return why;
    case Watched::refused:
        link_shown[4] = replay_foreign(raw, (size_t)size) ? LINK_FOREIGN : LINK_DAMAGED;
        return why;
    }
    return why;
}

// The raw replay watched: its bytes' address and size.
EMSCRIPTEN_KEEPALIVE const uint32_t *starhold_web_watched_replay() {
    static uint32_t image[2];
    const ReplayImage raw = replay_image();
    image[0] = (uint32_t)(uintptr_t)raw.data;
    image[1] = (uint32_t)raw.size;
    return image;
}

// The link's fragment for the gzip bytes PACKED of the replay watched, at the
// moment shown, or of the match in play, from its start; null when too long.
EMSCRIPTEN_KEEPALIVE const char *starhold_web_link_fragment(const unsigned char *packed,
                                                            long size) {
    static char *fragment;
    std::free(fragment);
    fragment =
        replay_link_fragment(packed, (size_t)size, watching_replay() ? replay_view_moment() : 0);
    return fragment;
}

// Loads "game.sav" as L does.
EMSCRIPTEN_KEEPALIVE void starhold_load() {
    tell_load(load_game());
    fit_map_view();
}
}

int main() {
    resources.save_place = TEXT_BROWSER_STORAGE;
    resources.how_to_resume = TEXT_PAUSED_SIGN_PAGE;
    resources.where_help_is = TEXT_HELP_WHERE_PAGE;
    resources.sign_picked_star = true;
    startup(FramePacing::display_refresh);
    starhold_js_passes_begin();
    starhold_js_install_controls();
    started = true;
    starhold_js_each_refresh(frame);
    return 0;
}
