// TEMPORARY STAND-INS so the interface links and runs before the world rules and
// the two panels land. Delete this whole file when world.cpp, dispatch_panel.cpp
// and order_panel.cpp are merged.
#include "game/rules.h"
#include "game/state.h"
#include "ui/screens.h"

// Stand-in: the world only keeps time.
void world_pass() {
    tick += 1;
}

// Stand-in panels: nothing is drawn, and any release closes the panel.
static void close_on_release() {
    if (mouse_released == 0.0f) return;
    mouse_released = 0.0f;
    screen_pop();
}

void draw_dispatch_panel() {}
void dispatch_panel_input() {
    close_on_release();
}
void draw_order_panel() {}
void order_panel_input() {
    close_on_release();
}
