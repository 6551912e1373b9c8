// The cost of one world pass, in a mid-game state and in the heaviest state
// (fleet table full, a computer capital taking its turn on a movement tick),
// and of starting a new game.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/rules.h"
#include "game/state.h"
#include "tests/scenes.h"

namespace {

// Everything a world pass reads or writes.
struct World {
    Star stars[STAR_COUNT];
    Empire empires[EMPIRE_SLOTS];
    Fleet fleets[FLEET_SLOTS];
    StandingOrder standing_orders[STAR_COUNT];
    int32_t fleet_high, launch_count, launch_cap;
    uint64_t tick;
    Jkiss32 rng;
};

World saved;

void save_world() {
    std::memcpy(saved.stars, stars, sizeof stars);
    std::memcpy(saved.empires, empires, sizeof empires);
    std::memcpy(saved.fleets, fleets, sizeof fleets);
    std::memcpy(saved.standing_orders, standing_orders, sizeof standing_orders);
    saved.fleet_high = fleet_high;
    saved.launch_count = launch_count;
    saved.launch_cap = launch_cap;
    saved.tick = tick;
    saved.rng = rng;
}

void restore_world() {
    std::memcpy(stars, saved.stars, sizeof stars);
    std::memcpy(empires, saved.empires, sizeof empires);
    std::memcpy(fleets, saved.fleets, sizeof fleets);
    std::memcpy(standing_orders, saved.standing_orders, sizeof standing_orders);
    fleet_high = saved.fleet_high;
    launch_count = saved.launch_count;
    launch_cap = saved.launch_cap;
    tick = saved.tick;
    rng = saved.rng;
}

// Runs world passes from the saved state, going back to it every 200 passes
// (one turn for every star) so that the state stays what was asked for.
void time_passes(benchmark::State &state, int passes_per_restore) {
    int passes = passes_per_restore;
    for (auto _ : state) {
        if (passes == passes_per_restore) {
            state.PauseTiming();
            restore_world();
            state.ResumeTiming();
            passes = 0;
        }
        world_pass(false);
        passes += 1;
    }
}

void BM_WorldPassMidGame(benchmark::State &state) {
    play_mid_game();
    save_world();
    time_passes(state, 200);
}

// The fleet table full of fleets far from their targets, the next tick a
// movement tick and a computer empire's turn at its capital.
void BM_WorldPassHeaviest(benchmark::State &state) {
    play_mid_game();
    // Star 0 never takes a turn, so its capital would never act.
    int empire = 2;
    while (empire < 12 &&
           (stars[empires[empire].home_star].owner != empire || empires[empire].home_star == 0))
        empire += 1;
    const int home = empires[empire].home_star;
    for (int f = 0; f < FLEET_SLOTS; f++) {
        Fleet &fleet = fleets[f];
        fleet.owner = 1 + f % 12;
        fleet.target_star = (f * 7) % STAR_COUNT;
        fleet.x = fleet.y = -5000;
        fleet.target_x = (int)stars[fleet.target_star].x;
        fleet.target_y = (int)stars[fleet.target_star].y;
        fleet.ships = 10;
    }
    fleet_high = FLEET_SLOTS - 1;
    tick = 200 * 100 + (uint64_t)home - 2; // the pass raises tick; star (tick mod 200) + 1 acts
    game_speed = 1;                        // every tick moves the fleets
    save_world();
    time_passes(state, 1);
    state.counters["home_star"] = home;
}

void BM_NewGame(benchmark::State &state) {
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    int64_t clock = 1700000000;
    for (auto _ : state)
        new_game_seeded(clock++);
}

} // namespace

BENCHMARK(BM_WorldPassMidGame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldPassHeaviest)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NewGame)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
