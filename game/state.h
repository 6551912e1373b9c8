// The whole world: records, fixed tables and global scalars.
// Four tables and eight scalars are written to "game.sav" byte for byte, so the
// record layouts below are the file format (checked by static_assert).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STAR_COUNT = 200;    // star indices 0..199
constexpr int NO_STAR = 200;       // "no star"; rules compare against star_count
constexpr int EMPIRE_SLOTS = 13;   // 0 neutral, 1 player, 2..12 computer empires
constexpr int FLEET_SLOTS = 10000; // fleet slots 0..9999
constexpr int STAR_NAME_SIZE = 12; // terminating NUL included
constexpr int SCREEN_STACK_SLOTS = 8;

// Screen states held in screen_stack.
constexpr int SCREEN_MAP = 0;
constexpr int SCREEN_DISPATCH = 1;
constexpr int SCREEN_ORDER = 2;
constexpr int SCREEN_MENU = 3;
constexpr int SCREEN_PICK_TARGET = 4;
constexpr int SCREEN_PAUSED = 5;

struct Star {
    char name[STAR_NAME_SIZE]; // NUL-terminated; bytes after it keep older names
    float x;                   // pixel centre, whole numbers
    float y;
    int32_t owner;           // 0 neutral, 1..12 empire
    float radius;            // set at generation, read by no rule
    int32_t production;      // 3..13, 10 for a capital; growth chance and drawn size
    int32_t base_production; // always equal to production; tallies and tooltip
    int32_t ships;
};

struct Empire {
    int32_t home_star;               // capital star index
    int32_t star_tally;              // captures minus losses, never reset by new game
    int32_t production_tally;        // base_production gained minus lost
    int32_t reserved;                // never used, stays 0
    int32_t grievance[EMPIRE_SLOTS]; // resentment of empire j
    int32_t goodwill[EMPIRE_SLOTS];  // goodwill toward empire j
};

struct Fleet {
    int32_t owner; // 0 = free slot
    int32_t x;     // current pixel position
    int32_t y;
    int32_t target_x; // target star position, truncated at launch
    int32_t target_y;
    int32_t target_star;
    int32_t ships;
    uint8_t retreat_flag; // retreat_allowed at launch; read by no rule
    uint8_t padding[3];   // never written
};

struct StandingOrder {
    int32_t target_star;
    int32_t target_owner; // owner of the target when stored; fleets sent belong to it
    int32_t if_over;      // 0 = no order; dispatch when the source holds more
    int32_t send;         // extra ships on top of the surplus
    int32_t bump;         // added to if_over after each dispatch
};

// Working copy edited by the standing-order panel; not saved.
struct OrderForm {
    int32_t if_over;
    int32_t send;
    int32_t bump;
    int32_t focus; // 0 if_over, 1 send, 2 bump
};

struct Jkiss32 {
    uint32_t x; // Weyl sequence
    uint32_t y; // xorshift, never 0
    uint32_t z; // add-with-carry: previous w
    uint32_t w; // add-with-carry: current, 31 bits
    uint32_t c; // carry; the seed goes here
};

static_assert(sizeof(Star) == 40 && offsetof(Star, x) == 12 && offsetof(Star, y) == 16 &&
              offsetof(Star, owner) == 20 && offsetof(Star, radius) == 24 &&
              offsetof(Star, production) == 28 && offsetof(Star, base_production) == 32 &&
              offsetof(Star, ships) == 36);
static_assert(sizeof(Empire) == 120 && offsetof(Empire, star_tally) == 4 &&
              offsetof(Empire, production_tally) == 8 && offsetof(Empire, reserved) == 12 &&
              offsetof(Empire, grievance) == 16 && offsetof(Empire, goodwill) == 68);
static_assert(sizeof(Fleet) == 32 && offsetof(Fleet, x) == 4 && offsetof(Fleet, y) == 8 &&
              offsetof(Fleet, target_x) == 12 && offsetof(Fleet, target_y) == 16 &&
              offsetof(Fleet, target_star) == 20 && offsetof(Fleet, ships) == 24 &&
              offsetof(Fleet, retreat_flag) == 28 && offsetof(Fleet, padding) == 29);
static_assert(sizeof(StandingOrder) == 20 && offsetof(StandingOrder, target_owner) == 4 &&
              offsetof(StandingOrder, if_over) == 8 && offsetof(StandingOrder, send) == 12 &&
              offsetof(StandingOrder, bump) == 16);
static_assert(sizeof(float) == 4 && sizeof(int) == 4);

extern const char STAR_NAMES[STAR_COUNT][STAR_NAME_SIZE];

// World tables (saved).
extern Star stars[STAR_COUNT];
extern Empire empires[EMPIRE_SLOTS];
extern Fleet fleets[FLEET_SLOTS];
extern StandingOrder standing_orders[STAR_COUNT]; // indexed by source star

// World scalars.
extern int32_t star_count;      // 200 after new game; also the NO_STAR value
extern int32_t ai_empire_count; // 12 after new game
extern int32_t fleet_high;      // highest slot any fleet scan visits; -1..9999
extern int32_t travel_range;    // pixels within which stars are reachable
extern uint64_t tick;           // world clock; only the low 32 bits are saved
extern int32_t game_speed;      // ticks per fleet step, 1..40
extern int32_t launch_count;    // launches, halved whenever it passes launch_cap
extern int32_t launch_cap;      // 6000 after new game, +4000 per halving; not saved
extern int32_t autopilot;       // 0 or 1: the computer plays the player's stars too
extern int64_t reserved_value;  // 50000 after new game; low 32 bits saved, read by no rule
extern Jkiss32 rng;

// Statistics (not saved, read by no rule).
extern uint64_t battles_fought; // arrivals at another owner's star since program start

// Interface scalars (not saved).
extern int32_t screen_stack[SCREEN_STACK_SLOTS];
extern int32_t screen_top;      // index of the current state
extern int32_t paused;          // 1 exactly while SCREEN_PAUSED is on the stack
extern int32_t selected_source; // star index, NO_STAR after a miss
extern int32_t selected_target;
extern float dispatch_amount;   // ships chosen in the dispatch panel, may hold a fraction
extern int32_t retreat_allowed; // 0 or 1, the "No Retreat" toggle; read by every battle
extern int32_t instant_box;     // 0 or 1, saved
extern int32_t instant_bar;     // 0 or 1, saved
extern OrderForm order_form;
extern int32_t panel_x, panel_y; // open panel's top-left, written by its drawing
extern int32_t key_code;         // keycode pressed this pass, else 0
extern float mouse_x, mouse_y;   // last mouse-move position
extern float press_x, press_y;   // last button press position
extern float mouse_held;         // button held since the last press, 0 = none
extern float release_x, release_y;
extern float mouse_released; // button released and not yet handled, 0 = none

// Display metrics, set once at start-up (the simulator sets them too).
extern int32_t display_width, display_height;
extern float ui_scale; // display_width / 1920
extern float inv_w;    // 10000 / display_width
extern float inv_h;    // 10000 / display_height
