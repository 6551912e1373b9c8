// The games behind starhold-sim --signature. Everything here is fixed: the
// clocks, the displays, the crafted states and the order they are hashed in.
#include "tools/signature.h"

#include "game/rules.h"
#include "game/state.h"

namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

unsigned char image[SAVE_FILE_SIZE];

// Crafted states come from a generator of their own, so that crafting never
// draws from the game's and the game's sequence stays the one play makes.
uint32_t craft_state;

int craft_between(int low, int high) {
    craft_state = craft_state * 1664525u + 1013904223u;
    return low + (int)((craft_state >> 8) % (uint32_t)(high - low + 1));
}

void start(RulesSignature &sig, int64_t clock, int width, int height) {
    sig.battles += session.battles_fought;
    reset_program_state();
    set_display_metrics(width, height);
    new_game_seeded(clock);
    craft_state = (uint32_t)clock;
}

// retreat_allowed: the "No Retreat" choice the player would have made.
void play(RulesSignature &sig, int ticks, bool retreat_allowed) {
    for (int i = 0; i < ticks; i++)
        world_pass(retreat_allowed);
    sig.ticks += (uint64_t)ticks;
}

void hash_save(RulesSignature &sig) {
    write_save_image(image);
    for (unsigned char byte : image) {
        sig.hash ^= byte;
        sig.hash *= FNV_PRIME;
    }
    sig.saves += 1;
}

// Grievance and goodwill between the twelve empires on both sides of 0; the
// entries toward the neutral slot keep what the new game gave them.
void scramble_relations() {
    for (int i = 1; i < EMPIRE_SLOTS; i++)
        for (int j = 1; j < EMPIRE_SLOTS; j++) {
            empires[i].grievance[j] = craft_between(-400, 400);
            empires[i].goodwill[j] = craft_between(-400, 400);
        }
}

void clear_fleets() {
    for (Fleet &fleet : fleets)
        fleet.owner = 0;
    fleet_high = -1;
}

struct SeededGame {
    int64_t clock;
    int width, height;
    bool autopilot, retreat, scrambled_relations;
    int speed;        // game_speed
    int launch_count; // the count to start from; 5950 passes the first cap early
    uint64_t tick;    // the tick to start from; 0 keeps the new game's
    int ticks;
};

const SeededGame SEEDED_GAMES[] = {
    {1700000000, 1920, 1080, true, false, false, 20, 0, 0, 60000},
    {1700000000, 1920, 1080, false, true, true, 20, 0, 0, 20000},
    {1234567, 1366, 768, true, true, false, 1, 0, 0, 30000},
    {99, 2560, 1440, true, false, true, 40, 0, 0, 30000},
    {4102444800, 800, 600, true, true, true, 5, 5950, 0, 30000},
    {-86400, 2560, 1440, false, false, false, 20, 0, 4294960000u, 20000}, // tick passes 2^32
};

void seeded_games(RulesSignature &sig) {
    for (const SeededGame &game : SEEDED_GAMES) {
        start(sig, game.clock, game.width, game.height);
        autopilot = game.autopilot;
        if (game.scrambled_relations) scramble_relations();
        game_speed = game.speed;
        launch_count = game.launch_count;
        if (game.tick != 0) tick = game.tick;
        play(sig, game.ticks, game.retreat);
        hash_save(sig);
    }
}

// Every star is attacked at once by a fleet one pixel away. Over the volleys
// the (attackers, defenders) pairs sweep a grid whose first rounds leave the
// two sides on, and one ship either side of, the 1.1 and 1.7 ratios; each
// pass of the grid sets the retreat toggle and shifts every empire's tally
// through 0, 1 and 2, so each pair meets both sides of both "above 1" tests.
void battle_volleys(RulesSignature &sig) {
    constexpr int MOST_ATTACKERS = 160, MOST_DEFENDERS = 120;
    constexpr int PAIRS = (MOST_ATTACKERS + 1) * (MOST_DEFENDERS + 1);
    start(sig, 1700000000, 1920, 1080);
    game_speed = 1;
    int volley = 0;
    for (int pass = 0; pass < 6; pass++) {
        for (int first = 0; first < PAIRS; first += STAR_COUNT, volley++) {
            const bool retreat_allowed = pass % 2 == 1;
            for (int e = 1; e < EMPIRE_SLOTS; e++)
                empires[e].star_tally = (e + volley + pass / 2) % 3;
            clear_fleets();
            for (int t = 0; t < STAR_COUNT; t++) {
                const int pair = (first + t) % PAIRS;
                const int defender = (t + pass) % EMPIRE_SLOTS;
                int attacker = 1 + (t + volley) % 12;
                if (attacker == defender) attacker = 1 + attacker % 12;
                Star &star = stars[t];
                star.owner = defender;
                star.ships = pair / (MOST_ATTACKERS + 1);
                Fleet &fleet = fleets[t];
                fleet.owner = attacker;
                fleet.target_star = t;
                fleet.target_x = (int)star.x;
                fleet.target_y = (int)star.y;
                fleet.x = fleet.target_x + 1;
                fleet.y = fleet.target_y;
                fleet.ships = pair % (MOST_ATTACKERS + 1);
                fleet.retreat_flag = 0;
            }
            fleet_high = STAR_COUNT - 1;
            play(sig, 20,
                 retreat_allowed); // the battles, then the escapes fly and some fight again
            hash_save(sig);
        }
    }
}

// The player holds every other star, each with a standing order to a random
// star (its own or an empire's, now and then with a stale owner), thresholds
// from 1 to 120 and a stock from just under the threshold to 100 above it, so
// gifts of every size from 1 to about 220 ships are made; relations start on
// both sides of 0 each round.
void standing_order_rounds(RulesSignature &sig) {
    start(sig, 1234567, 1920, 1080);
    game_speed = 1;
    for (int round = 0; round < 40; round++) {
        scramble_relations();
        clear_fleets();
        for (int i = 0; i < STAR_COUNT; i++)
            stars[i].owner = i % 2 == 0 ? 1 : 2 + (i / 2) % 11;
        for (int i = 0; i < STAR_COUNT; i += 2) {
            StandingOrder &order = standing_orders[i];
            order.target_star = craft_between(0, STAR_COUNT - 1);
            order.target_owner = stars[order.target_star].owner;
            if (craft_between(0, 7) == 0) order.target_owner = craft_between(0, 12);
            order.if_over = craft_between(1, 120);
            order.send = craft_between(1, order.if_over);
            order.bump = craft_between(0, 5);
            stars[i].ships = order.if_over + craft_between(-2, 100);
        }
        play(sig, 5, false);
        hash_save(sig);
    }
}

// The computer empires' branches on states that play reaches rarely: every
// round deals the empires' stars stocks from 0 to 3000 and the player's stars
// 0 to 250 ships, so capitals attack or gather, rear stars send home, and front
// stars strike player stars, with counts on both sides of every threshold.
// Every other round one empire holds all but a few stars, so that its stars
// find their nearest foreign star at every distance, the threat radius included.
void empire_rounds(RulesSignature &sig) {
    start(sig, 1700000001, 1920, 1080);
    for (int round = 0; round < 40; round++) {
        scramble_relations();
        launch_count = craft_between(0, 400);
        if (round % 2 == 1) {
            for (Star &star : stars)
                star.owner = 2 + round % 11;
            for (int k = 0; k < 8; k++)
                stars[craft_between(0, STAR_COUNT - 1)].owner = craft_between(1, 12);
        }
        for (Star &star : stars)
            star.ships = star.owner == PLAYER ? craft_between(0, 250) : craft_between(0, 3000);
        play(sig, STAR_COUNT, false); // every star takes one turn
        hash_save(sig);
    }
}

} // namespace

RulesSignature rules_signature() {
    RulesSignature sig = {FNV_OFFSET, 0, 0, 0};
    seeded_games(sig);
    battle_volleys(sig);
    standing_order_rounds(sig);
    empire_rounds(sig);
    sig.battles += session.battles_fought;
    return sig;
}
