// starhold in a web page: the browser calls one main-loop pass per animation
// frame. Escape saves, stops the loop and leaves the last frame on the page.
#include <emscripten.h>

#include "ui/screens.h"
#include "web/page.h"

static void frame() {
    const bool go_on = main_pass();
    starhold_js_keep_saves();
    if (go_on) return;
    shutdown_game();
    emscripten_cancel_main_loop();
    starhold_js_stopped();
}

int main() {
    startup(FramePacing::display_refresh);
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
