// The interface's own state: the screen-state stack, the pointer, button and
// key latches, the picked stars and the panels' working values. It lives as
// long as the program and is never saved; the rules never see it, and what a
// rule needs from it (the retreat choice) the caller hands over.
#pragma once

#include <cstdint>

constexpr int SCREEN_STACK_SLOTS = 8;

// Screen states held in screen.stack.
constexpr int SCREEN_MAP = 0;
constexpr int SCREEN_DISPATCH = 1;
constexpr int SCREEN_ORDER = 2;
constexpr int SCREEN_MENU = 3;
constexpr int SCREEN_PICK_TARGET = 4;
constexpr int SCREEN_PAUSED = 5;

// Allegro's mouse button numbers, as the button latches below hold them.
constexpr float LEFT_BUTTON = 1;
constexpr float RIGHT_BUTTON = 2;

// Working copy edited by the standing-order panel.
struct OrderForm {
    int32_t if_over;
    int32_t send;
    int32_t bump;
    int32_t focus; // 0 if_over, 1 send, 2 bump
};

// What keyboard play has picked and where its focus is (ui/keyboard_play.h).
inline constexpr int KEY_QUERY_SIZE = 12; // a star name's bytes, with the terminator
struct KeyboardPicks {
    int32_t target;       // the target the keys picked, NO_STAR for none
    int32_t cycle_kind;   // the KeyAction whose cycle the last key pick came from, -1 none
    int32_t cycle_anchor; // the star that cycle is ordered from
    int32_t cycle_next;   // how many of the cycle's stars were picked so far
    int32_t cycle_picked; // the star it picked last
    int32_t focus_state;  // the panel state the focus belongs to, -1 none
    int32_t focus;        // the control of that panel under the focus
    int32_t held;         // 1 while Enter holds a panel's minus or plus for one pass
    int32_t searching;    // 1 while the name search takes the letters
    char query[KEY_QUERY_SIZE];
    int32_t match; // the star the query finds, NO_STAR for none
};

struct ScreenState {
    int32_t stack[SCREEN_STACK_SLOTS];
    int32_t top;             // index of the current state
    int32_t selected_source; // star index, NO_STAR after a miss
    int32_t selected_target;
    float dispatch_amount;   // ships chosen in the dispatch panel, may hold a fraction
    int32_t retreat_allowed; // 0 or 1, the "No Retreat" toggle; every battle is told it
    OrderForm order_form;
    int32_t panel_x, panel_y; // open panel's top-left, written by its drawing
    int32_t key_code;         // keycode pressed this pass, else 0
    float mouse_x, mouse_y;   // last mouse-move position
    int32_t pointer_gone;   // 1 once the pointer left the display (a finger lifted), until it moves
    float press_x, press_y; // last button press position
    float mouse_held;       // button held since the last press, 0 = none
    float release_x, release_y;
    float mouse_released; // button released and not yet handled, 0 = none
    float finger_size;    // display pixels a fingertip covers when one points, 0 = a mouse
    KeyboardPicks keys;
};

extern ScreenState screen;

void screen_push(int state);
void screen_pop();
void screen_replace(int state);
bool game_paused(); // SCREEN_PAUSED is on the stack: the world waits
void pause_map();   // the paused map, whatever panel or pick was open over it
// What the interface is doing, for tests to wait on: the fields of a JSON
// object (without its braces) naming the screen on top, the view over the
// map, whether the world waits, the pointer (as the game takes it), the
// picked stars, the open panel's corner as its drawing placed it and its
// scale, the map view's zoom and where the zoomed picture's origin lies, the
// star tooltip's corner (-1 -1 when none shows), the world's tick, whether
// the first start's hint shows, whether the colour-blind marks do, whether
// the sound is muted, the notice shown ("" for none), the fleet pointed at
// (its slot, owner, ships, destination star and ticks to arrival, as its
// label tells them; null for none), the signs the last frame drew (each one's
// text and box, ui/signs.h), and while a replay is watched the viewer's
// (ui/replay_view.h). Returns what snprintf returns: STATE_TEXT_SIZE always
// holds it.
inline constexpr int STATE_TEXT_SIZE = 6144;
int describe_screen_state(char *out, int size);
// Where a point of the open panel's designed layout shows on the display, as
// its last drawing placed the panel; for tests that touch its controls.
void open_panel_point(float x, float y, float *display_x, float *display_y);
void reset_screen(); // back to its value at program start
// What a new galaxy starts the interface with: the paused map, nothing picked,
// no button down. Run right after new_game.
void open_new_game_screen();
// new_game, then a new story and recording of the match and the interface it starts with.
void start_new_game();
