// The rules' state, grouped by how long it lives: the world (what a new game
// sets up, the save holds most of it) and the program's session (the display
// the galaxy is laid out for, and a count; never saved). The interface's own state is in
// ui/screen_state.h. Four tables and eight scalars are written to "game.sav" byte for byte, so the
// record layouts below are the file format (checked by static_assert).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STAR_COUNT = 200;           // star indices 0..199
constexpr int NO_STAR = 200;              // a star index meaning "no star"
constexpr int EMPIRE_SLOTS = 13;          // NEUTRAL, PLAYER, 2..12 computer empires
constexpr int NEUTRAL = 0;                // the owner of unclaimed stars
constexpr int PLAYER = 1;                 // the human's empire
constexpr int FLEET_SLOTS = 10000;        // fleet slots 0..9999
constexpr int STAR_NAME_SIZE = 12;        // terminating NUL included
constexpr uint64_t NEW_GAME_TICK = 10000; // the world clock as a new game starts
// The world moves one tick a pass, and the programs keep the pass to a steady
// 60 a second: the pace the computer empires and the fleets' speeds are balanced for.
constexpr int TICKS_PER_SECOND = 60;
// The speed's bounds, in ticks per fleet step: lower is faster.
constexpr int32_t GAME_SPEED_FASTEST = 1;
constexpr int32_t GAME_SPEED_SLOWEST = 40;
// The display the galaxy's spacing and the interface's layout were made for.
constexpr int REFERENCE_WIDTH = 1920;
constexpr int REFERENCE_HEIGHT = 1080;

struct Star {
    char name[STAR_NAME_SIZE]; // NUL-terminated; bytes after it keep older names
    float x;                   // pixel centre, whole numbers
    float y;
    int32_t owner;           // NEUTRAL, or an empire 1..12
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
inline constexpr char PLAYER_CAPITAL_NAME[] = "Sol"; // a new game's capital for the player

inline constexpr Jkiss32 RNG_START = {123456789u, 234567891u, 345678912u, 456789123u, 0u};

// Everything the rules play on. Program start holds the value below (all zero
// but the generator); new_game sets most of it, load_game replaces the saved part.
struct World {
    Star stars[STAR_COUNT];
    Empire empires[EMPIRE_SLOTS];
    Fleet fleets[FLEET_SLOTS];
    StandingOrder standing_orders[STAR_COUNT]; // indexed by source star

    int32_t star_count;      // 200 after new game: stars run from 0 to star_count - 1
    int32_t ai_empire_count; // 12 after new game
    int32_t fleet_high;      // highest slot any fleet scan visits; -1..9999
    int32_t travel_range;    // pixels within which stars are reachable
    uint64_t tick;           // world clock; only the low 32 bits are saved
    int32_t game_speed;      // ticks per fleet step, GAME_SPEED_FASTEST..SLOWEST
    int32_t launch_count;    // launches, halved whenever it passes launch_cap
    int32_t launch_cap;      // 6000 after new game, +4000 per halving; not saved
    int32_t autopilot;       // 0 or 1: the computer plays the player's stars too
    int64_t reserved_value;  // 50000 after new game; low 32 bits saved, read by no rule
    int32_t instant_box;     // 0 or 1, the dispatch panel's option; saved with the world
    int32_t instant_bar;     // 0 or 1, the same
    Jkiss32 rng = RNG_START;
};

// The program's run outside the world, never saved. The display metrics are
// set at start-up (the simulator sets them too) and again when a new game
// takes the size of a display that follows its window (the page's canvas).
struct Session {
    int32_t display_width, display_height;
    float ui_scale; // display_width / REFERENCE_WIDTH
    float inv_w;    // 10000 / display_width
    float inv_h;    // 10000 / display_height
    // Arrivals at another owner's star since program start; read by no rule.
    uint64_t battles_fought;
};

extern World world;
extern Session session;

// The rules name the world's parts directly; these are those parts of `world`.
inline Star (&stars)[STAR_COUNT] = world.stars;
inline Empire (&empires)[EMPIRE_SLOTS] = world.empires;
inline Fleet (&fleets)[FLEET_SLOTS] = world.fleets;
inline StandingOrder (&standing_orders)[STAR_COUNT] = world.standing_orders;
inline int32_t &star_count = world.star_count;
inline int32_t &ai_empire_count = world.ai_empire_count;
inline int32_t &fleet_high = world.fleet_high;
inline int32_t &travel_range = world.travel_range;
inline uint64_t &tick = world.tick;
inline int32_t &game_speed = world.game_speed;
inline int32_t &launch_count = world.launch_count;
inline int32_t &launch_cap = world.launch_cap;
inline int32_t &autopilot = world.autopilot;
inline int64_t &reserved_value = world.reserved_value;
inline int32_t &instant_box = world.instant_box;
inline int32_t &instant_bar = world.instant_bar;
inline Jkiss32 &rng = world.rng;
