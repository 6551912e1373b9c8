// starhold in a web page: the browser calls one main-loop pass per animation
// frame. Escape saves, stops the loop and leaves the last frame on the page.
// The page (web/keeping.js) calls the entry points below between passes.
#include <emscripten.h>

#include "game/rules.h"
#include "ui/map_view.h"
#include "ui/screens.h"
#include "web/page.h"

static bool running = true; // until Escape, a stop signal or the hand-over

static void stop() {
    running = false;
    shutdown_game();
    emscripten_cancel_main_loop();
}

static void frame() {
    const bool go_on = main_pass();
    starhold_js_keep_saves();
    if (go_on) return;
    stop();
    starhold_js_stopped();
}

extern "C" {
// Saves as S does. A hidden or closing page runs no more animation frames, so
// a key queued for the loop would never be taken.
EMSCRIPTEN_KEEPALIVE void starhold_save() {
    save_game();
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

// Loads "game.sav" as L does.
EMSCRIPTEN_KEEPALIVE void starhold_load() {
    load_game();
    fit_map_view();
}
}

int main() {
    startup(FramePacing::display_refresh);
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
