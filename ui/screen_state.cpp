// The interface's state and the three stack operations.
#include "ui/screen_state.h"

#include "game/rules.h"
#include "game/state.h"

ScreenState screen;

void screen_push(int state) {
    screen.top += 1;
    screen.stack[screen.top] = state;
}

void screen_pop() {
    screen.stack[screen.top] = 0;
    screen.top -= 1;
}

void screen_replace(int state) {
    screen.stack[screen.top] = state;
}

// The paused map is only ever pushed onto the map and popped back off it, and
// every other state above it keeps it below them.
bool game_paused() {
    for (int level = 0; level <= screen.top; level++)
        if (screen.stack[level] == SCREEN_PAUSED) return true;
    return false;
}

void reset_screen() {
    screen = ScreenState{};
}

void open_new_game_screen() {
    screen.mouse_held = 0;
    screen.mouse_released = 0;
    screen.selected_source = NO_STAR;
    screen.selected_target = NO_STAR;
    screen.stack[0] = SCREEN_MAP;
    screen.stack[1] = SCREEN_PAUSED;
    screen.stack[2] = SCREEN_MAP;
    screen.stack[3] = SCREEN_MAP;
    screen.top = 1;
}

void start_new_game() {
    new_game();
    open_new_game_screen();
}
