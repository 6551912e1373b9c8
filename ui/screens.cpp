// The screen-state machine: pausing, picking the source and target stars, and
// opening the panels, driven by the button release of the current pass.
#include "ui/screens.h"

#include <cstdio>

#include "game/commands.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/interface.h"
#include "ui/map_view.h"
#include "ui/screen_state.h"
#include "ui/star_picking.h"

// The pointer is mapped back through the map view, so a click on a star's
// drawn disc picks it at any scale; the square is in galaxy pixels.
int star_under_mouse() {
    return star_at_screen_point(screen.mouse_x, screen.mouse_y);
}

// The map, running or paused: a click on a star picks it as the source.
static void map_click(float button) {
    screen.selected_source = star_under_mouse();
    if (screen.selected_source != NO_STAR) {
        screen_push(SCREEN_PICK_TARGET);
    } else if (button == RIGHT_BUTTON) {
        screen_push(SCREEN_PAUSED);
    } else if (button == LEFT_BUTTON) {
        screen_push(SCREEN_PAUSED);
        screen_push(SCREEN_MENU);
    }
}

static void paused_click(float button) {
    screen.selected_source = star_under_mouse();
    if (screen.selected_source != NO_STAR) {
        screen_push(SCREEN_PICK_TARGET);
    } else if (button == LEFT_BUTTON) {
        screen_push(SCREEN_MENU);
    } else {
        screen_pop();
    }
}

void pick_target(int target, float button) {
    screen.selected_target = target;
    if (target == screen.selected_source) {
        issue_command({.kind = COMMAND_CANCEL_ORDER, .source = screen.selected_source});
        screen_pop();
    } else if (target == NO_STAR) {
        screen_pop();
    } else if (stars[screen.selected_source].owner != PLAYER) {
        // A source that is not (or no longer) the player's commands nothing.
    } else if (button == LEFT_BUTTON) {
        if (stars[target].owner == PLAYER || star_in_range(target)) {
            screen_replace(SCREEN_DISPATCH);
            screen.dispatch_amount = 0.0f;
            screen.retreat_allowed = 1;
        }
    } else if (stars[target].owner != NEUTRAL) {
        screen_replace(SCREEN_ORDER);
        screen.order_form.focus = 0;
    }
}

static void pick_target_click(float button) {
    pick_target(star_under_mouse(), button);
}

// Hands the waiting release to a click handler; the release is consumed
// whether or not the click fitted a transition.
static void on_release(void (*handle)(float button)) {
    if (screen.mouse_released == 0.0f) return;
    handle(screen.mouse_released);
    screen.mouse_released = 0.0f;
}

void screen_update() {
    switch (screen.stack[screen.top]) {
    case SCREEN_MAP:
        on_release(map_click);
        break;
    case SCREEN_DISPATCH:
        dispatch_panel_input();
        break;
    case SCREEN_ORDER:
        order_panel_input();
        break;
    case SCREEN_MENU:
        std::printf("Game\n");
        screen_pop();
        break;
    case SCREEN_PICK_TARGET:
        on_release(pick_target_click);
        break;
    case SCREEN_PAUSED:
        on_release(paused_click);
        break;
    }
}
