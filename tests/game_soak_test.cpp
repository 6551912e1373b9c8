// Long games, checked after every tick: every index in its table, no fleet above
// fleet_high, no negative ships, tallies that match the map.
// STARHOLD_SOAK_TICKS sets the length of each game; the "long" ctest run
// raises it far beyond the default.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/rules.h"
#include "game/state.h"
#include <gtest/gtest.h>

namespace {

struct SoakGame {
    int64_t clock;
    int autopilot;
    int retreat;
    bool orders; // the player keeps giving standing orders, gifts included
};

const SoakGame SOAK_GAMES[] = {
    {1700000000, 0, 0, false},
    {1700000000, 1, 0, false},
    {123456789, 1, 1, true},
    {42, 0, 1, true},
};

// Every player star without an order gets one, to a star picked by index.
void give_standing_orders(int64_t n) {
    for (int i = 0; i < STAR_COUNT; i++) {
        StandingOrder &order = standing_orders[i];
        if (stars[i].owner != 1 || order.if_over != 0) continue;
        const int target = (int)((i * 7 + n) % STAR_COUNT);
        order = {target, stars[target].owner, 40 + i % 30, 10, (int)(n % 3)};
    }
}

int64_t soak_ticks() {
    const char *text = std::getenv("STARHOLD_SOAK_TICKS");
    return text ? std::atoll(text) : 10000;
}

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

// Checks the first fleet_slots_checked slots of the fleet table.
testing::AssertionResult world_is_sound(int fleet_slots_checked) {
    int64_t production_owned[EMPIRE_SLOTS] = {};
    for (int i = 0; i < STAR_COUNT; i++) {
        const Star &star = stars[i];
        if (!in_range(star.owner, 0, EMPIRE_SLOTS - 1) || star.ships < 0 ||
            star.production != star.base_production)
            return testing::AssertionFailure()
                   << "star " << i << " owner " << star.owner << " ships " << star.ships
                   << " production " << star.production << "/" << star.base_production;
        production_owned[star.owner] += star.base_production;
        if (!in_range(standing_orders[i].target_star, 0, STAR_COUNT - 1))
            return testing::AssertionFailure() << "standing order " << i << " target";
    }
    for (int e = 1; e < EMPIRE_SLOTS; e++) {
        // Each empire starts with its capital's 10 and trades stars' production on capture.
        if (!in_range(empires[e].home_star, 0, STAR_COUNT - 1) ||
            empires[e].production_tally != production_owned[e])
            return testing::AssertionFailure()
                   << "empire " << e << " home " << empires[e].home_star << " tally "
                   << empires[e].production_tally << ", owns " << production_owned[e];
    }
    if (!in_range(fleet_high, -1, FLEET_SLOTS - 1))
        return testing::AssertionFailure() << "fleet_high " << fleet_high;
    for (int f = 0; f < fleet_slots_checked; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == 0) continue;
        if (f > fleet_high || !in_range(fleet.owner, 1, EMPIRE_SLOTS - 1) ||
            !in_range(fleet.target_star, 0, STAR_COUNT - 1) || fleet.ships < 0)
            return testing::AssertionFailure()
                   << "fleet " << f << " (fleet_high " << fleet_high << ") owner " << fleet.owner
                   << " target " << fleet.target_star << " ships " << fleet.ships;
    }
    return testing::AssertionSuccess();
}

// Some fleet of owner's flies to the star, scanning the slots a rule scans.
bool fleet_en_route(int owner, int target_star) {
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner == owner && fleets[f].target_star == target_star) return true;
    return false;
}

// The one-pass marking must answer exactly as the per-star scan does.
testing::AssertionResult fleet_targets_match_en_route() {
    for (int owner = 0; owner < EMPIRE_SLOTS; owner++) {
        bool targeted[STAR_COUNT];
        mark_fleet_targets(owner, targeted);
        for (int t = 0; t < STAR_COUNT; t++)
            if (targeted[t] != fleet_en_route(owner, t))
                return testing::AssertionFailure() << "owner " << owner << " star " << t;
    }
    return testing::AssertionSuccess();
}

int empires_holding_stars() {
    bool holds[EMPIRE_SLOTS] = {};
    for (const Star &star : stars)
        holds[star.owner] = true;
    return (int)std::count(holds + 1, holds + EMPIRE_SLOTS, true);
}

// Plays one game at game_speed 1 (fleets fly every tick, so battles come early
// and often), checking the world after every tick. Stops after `ticks` passes,
// or earlier once one empire holds every owned star when until_decided is set.
// Returns the passes played.
int64_t play_checked(const SoakGame &game, int64_t ticks, bool until_decided) {
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(game.clock);
    autopilot = game.autopilot;
    const bool retreat_allowed = game.retreat;
    game_speed = 1;
    EXPECT_TRUE(world_is_sound(FLEET_SLOTS));
    int highest = 0;
    for (int64_t n = 1; n <= ticks; n++) {
        if (game.orders && n % 1000 == 1) give_standing_orders(n);
        world_pass(retreat_allowed);
        highest = std::max(highest, fleet_high);
        // The whole table now and then; every tick the part any launch has reached.
        const bool whole = n % 97 == 0;
        const testing::AssertionResult sound =
            world_is_sound(whole ? FLEET_SLOTS : std::min(highest + 2, FLEET_SLOTS));
        const testing::AssertionResult marked =
            whole ? fleet_targets_match_en_route() : testing::AssertionSuccess();
        if (!sound || !marked) {
            ADD_FAILURE() << (sound ? marked : sound) << " after tick " << tick;
            return n;
        }
        if (until_decided && whole && empires_holding_stars() == 1) return n;
    }
    return ticks;
}

TEST(Soak, LongGamesStaySound) {
    const int64_t ticks = soak_ticks();
    for (const SoakGame &game : SOAK_GAMES) {
        SCOPED_TRACE(testing::Message() << "clock " << game.clock << " autopilot " << game.autopilot
                                        << " retreat " << game.retreat);
        play_checked(game, ticks, false);
        if (HasFailure()) return;
        EXPECT_GT(-empires[0].star_tally, 20) << "the empires took neutral stars";
    }
}

// Whole games with the autopilot playing the player too, to the end: one empire
// left, or STARHOLD_FULL_GAME_TICKS passes. Only the "long" ctest run sets it.
TEST(Soak, FullGamesToTheEnd) {
    const char *cap = std::getenv("STARHOLD_FULL_GAME_TICKS");
    if (!cap) GTEST_SKIP() << "set STARHOLD_FULL_GAME_TICKS (ctest -L long)";
    for (int64_t clock : {1700000000LL, 7LL, 99999LL}) {
        SCOPED_TRACE(testing::Message() << "clock " << clock);
        const int64_t played = play_checked({clock, 1, 1, false}, std::atoll(cap), true);
        if (HasFailure()) return;
        std::printf("clock %lld: %lld ticks, %d empires left\n", (long long)clock,
                    (long long)played, empires_holding_stars());
    }
}

} // namespace
