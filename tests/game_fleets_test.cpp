// Fleets: slot choice, the launch counter, movement, and arrival with its battles.
#include <cmath>

#include "tests/world_fixture.h"

namespace {

// Takes a fleet through its life: launch_fleet gives it a slot and counts the launch, move_fleets
// steps it toward its star, and resolve_arrival merges it with the garrison or fights. An owner of
// 0 marks a free slot, and fleet_high is the highest slot the rules look at. Battles can launch
// fleets of their own, by retreat or flight, which take slots while the arriving fleet still holds
// its own. Most tests call one of these steps directly on stars placed in the parked world, so
// ships, tallies and the retreat toggle must be set before the call.
class Fleets : public ParkedWorld {};

// --- Launch -----------------------------------------------------------------

struct SlotCase {
    const char *name;
    int high_before;
    int free_slot; // a free slot at or below high_before, -1 for none
    int expected_slot;
    int expected_high;
};

const SlotCase SLOT_CASES[] = {
    {"empty table takes slot 0", -1, -1, 0, 0},
    {"lowest free slot below the top", 4, 2, 2, 4},
    {"no free slot raises the top", 4, -1, 5, 5},
    {"free top slot is reused", 4, 4, 4, 4},
};

TEST_F(Fleets, LaunchTakesTheLowestFreeSlot) {
    for (const SlotCase &c : SLOT_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        fleet_high = c.high_before;
        // Fills the slots up to high_before except the free one; with -1 the loop does not run and
        // the table stays empty.
        for (int f = 0; f <= c.high_before; f++)
            fleets[f].owner = f == c.free_slot ? 0 : 7;
        place(3, 123.9f, 456.2f, 2, 50);
        place(8, 700.5f, 80.0f, 0, 20);
        retreat_allowed = 1;

        launch_fleet(3, 8, 33, 2, retreat_allowed);

        EXPECT_EQ(fleet_high, c.expected_high);
        const Fleet &fleet = fleets[c.expected_slot];
        EXPECT_EQ(fleet.owner, 2);
        EXPECT_EQ(fleet.target_star, 8);
        // Stars have fractional positions but a fleet keeps whole pixels, with the fraction cut
        // off: 123.9 gives 123, not 124.
        EXPECT_EQ(fleet.x, 123);
        EXPECT_EQ(fleet.y, 456);
        EXPECT_EQ(fleet.target_x, 700);
        EXPECT_EQ(fleet.target_y, 80);
        EXPECT_EQ(fleet.ships, 33);
        EXPECT_EQ(fleet.retreat_flag, 1);
        EXPECT_EQ(stars[3].ships, 50) << "the caller takes the ships off the star";
        EXPECT_EQ(launch_count, 1);
    }
}

TEST_F(Fleets, FullTableLaunchesNothingAndCountsNothing) {
    fleet_high = FLEET_SLOTS - 1;
    for (Fleet &fleet : fleets)
        fleet.owner = 5;
    launch_count = 17;

    // With no slot left the launch is dropped whole: it may neither overwrite a fleet nor raise
    // the count from 17.
    launch_fleet(1, 2, 10, 3, retreat_allowed);

    EXPECT_EQ(fleet_high, FLEET_SLOTS - 1);
    EXPECT_EQ(launch_count, 17);
    for (const Fleet &fleet : fleets)
        ASSERT_EQ(fleet.owner, 5);
}

struct CounterCase {
    int count, cap;
    int expected_count, expected_cap;
};

// The count goes up first and is then compared: 6000 becomes 6001, passes the cap and is halved to
// 3000, while the cap grows by 4000. 9000 becomes 9001 and then 4500, with one halving and one
// step of the cap.
const CounterCase COUNTER_CASES[] = {
    {5999, 6000, 6000, 6000},    // reaching the cap is not passing it
    {6000, 6000, 3000, 10000},   // the 6001st launch of a game
    {10000, 10000, 5000, 14000}, // and the next halving
    {9000, 6000, 4500, 10000},   // a loaded count far above the cap halves once
};

TEST_F(Fleets, LaunchCountHalvesWhenItPassesTheCap) {
    for (const CounterCase &c : COUNTER_CASES) {
        SCOPED_TRACE(c.count);
        // Lowering the top empties the table for the rules, so each case launches into slot 0
        // again.
        fleet_high = -1;
        launch_count = c.count;
        launch_cap = c.cap;
        launch_fleet(0, 1, 1, 1, retreat_allowed);
        EXPECT_EQ(launch_count, c.expected_count);
        EXPECT_EQ(launch_cap, c.expected_cap);
    }
}

TEST_F(Fleets, RetreatFlagFollowsTheToggleAtLaunch) {
    retreat_allowed = 0;
    launch_fleet(0, 1, 1, 1, retreat_allowed);
    retreat_allowed = 1;
    launch_fleet(0, 1, 1, 1, retreat_allowed);
    // The flag is copied at launch, so switching the toggle later does not reach a fleet already
    // on its way.
    EXPECT_EQ(fleets[0].retreat_flag, 0);
    EXPECT_EQ(fleets[1].retreat_flag, 1);
}

TEST_F(Fleets, EnRouteMatchesOwnerAndTargetUpToTheTopSlot) {
    launch_fleet(0, 9, 5, 4, retreat_allowed);
    // The array starts uninitialised, and the second call must turn entry 9 back to false:
    // mark_fleet_targets has to write the misses as well as the hits.
    bool targeted[STAR_COUNT];
    mark_fleet_targets(4, targeted);
    EXPECT_TRUE(targeted[9]);
    EXPECT_FALSE(targeted[8]);
    mark_fleet_targets(3, targeted);
    EXPECT_FALSE(targeted[9]);
    fleet_high = -1; // slots above the top are never read
    mark_fleet_targets(4, targeted);
    EXPECT_FALSE(targeted[9]);
}

// --- Movement ---------------------------------------------------------------

TEST_F(Fleets, FleetMovesDiagonallyThenStraightAndArrivesOnTheTenthStep) {
    place(0, 100, 100, 2, 0);
    place(1, 103, 110, 2, 5);
    launch_fleet(0, 1, 7, 2, retreat_allowed);
    // Each step moves one pixel on each axis that still differs, so a trip of 3 by 10 takes 10
    // steps, the longer axis. The tenth step adds the 7 ships to the 5 at the star.
    const int expected[][2] = {{101, 101}, {102, 102}, {103, 103}, {103, 104}, {103, 105},
                               {103, 106}, {103, 107}, {103, 108}, {103, 109}};
    for (const auto &step : expected) {
        tick += 1;
        move_fleets(retreat_allowed);
        ASSERT_EQ(fleets[0].owner, 2);
        EXPECT_EQ(fleets[0].x, step[0]);
        EXPECT_EQ(fleets[0].y, step[1]);
    }
    tick += 1;
    move_fleets(retreat_allowed);
    EXPECT_EQ(fleets[0].owner, 0);
    EXPECT_EQ(stars[1].ships, 12);
}

TEST_F(Fleets, FleetsStepOnlyOnMultiplesOfGameSpeed) {
    game_speed = 20;
    place(0, 100, 100, 2, 0);
    launch_fleet(0, 1, 7, 2, retreat_allowed);
    // The loop leaves tick at 10020, a multiple of 20, for the call after it.
    for (tick = 10001; tick < 10020; tick++) {
        move_fleets(retreat_allowed);
        ASSERT_EQ(fleets[0].x, 100) << tick;
    }
    move_fleets(retreat_allowed); // tick 10020
    EXPECT_EQ(fleets[0].x, 101);
}

// What a fleet's label promises: the ticks it still takes, counted here by
// letting the rule move it, at any speed, from any tick and any distance.
TEST_F(Fleets, TicksToArrivalAreTheTicksMovementTakes) {
    struct Case {
        float to_x, to_y;
        int speed;
        uint64_t from_tick;
    };
    // The longer axis gives the steps: 40 for (140, 120). From tick 10000 the first comes at
    // 10020, so the trip takes 40 x 20 = 800 ticks; from 10007 it takes 13 + 39 x 20 = 793. From
    // 10039 at speed 40, 200 steps take 1 + 199 x 40 = 7961.
    const Case cases[] = {
        {103, 110, 1, 10000},  // diagonal, then straight
        {101, 100, 1, 10000},  // one step
        {140, 120, 20, 10000}, // on a moving tick
        {140, 120, 20, 10007}, // between them
        {60, 95, 7, 10013},    // up and left
        {100, 300, 40, 10039}, // one tick before a moving tick
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.to_x << "," << c.to_y << " speed " << c.speed << " from " << c.from_tick);
        SetUp();
        game_speed = c.speed;
        place(0, 100, 100, 2, 0);
        place(1, c.to_x, c.to_y, 2, 0);
        launch_fleet(0, 1, 7, 2, retreat_allowed);
        tick = c.from_tick;
        const uint64_t promised = ticks_to_arrival(fleets[0]);
        uint64_t taken = 0;
        while (fleets[0].owner != 0 && taken < 100000) {
            tick += 1;
            taken += 1;
            move_fleets(retreat_allowed);
        }
        EXPECT_EQ(promised, taken);
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(Fleets, ArrivalOfTheTopSlotLowersFleetHighOnlyAtTheNextArrival) {
    place(0, 100, 100, 3, 0);
    place(1, 101, 100, 3, 0);
    place(2, 150, 100, 3, 0);
    launch_fleet(2, 0, 1, 3, retreat_allowed); // slot 0, far from its target
    launch_fleet(0, 1, 1, 3, retreat_allowed); // slot 1, one step away
    tick += 1;
    move_fleets(retreat_allowed);
    EXPECT_EQ(fleets[1].owner, 0);
    // The arriving fleet still holds slot 1 while resolve_arrival looks at the top, since
    // move_fleets frees the slot afterwards. Slot 1 is found free only when slot 0 arrives.
    EXPECT_EQ(fleet_high, 1);

    fleets[0].x = 99; // bring slot 0 next to its target
    tick += 1;
    move_fleets(retreat_allowed);
    EXPECT_EQ(fleets[0].owner, 0);
    EXPECT_EQ(fleet_high, 0);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(Fleets, EachArrivalLowersFleetHighByOneStepAtMost) {
    place(0, 100, 100, 3, 0);
    launch_fleet(0, 0, 1, 3, retreat_allowed);
    launch_fleet(0, 0, 1, 3, retreat_allowed);
    fleet_high = 4; // slots 2 to 4 free, as a loaded file may have them
    // Slot 4 is free, so the top drops to 3; slots 3 and 2 are free too but wait for later
    // arrivals.
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(fleet_high, 3);
}

// --- Battles ----------------------------------------------------------------

constexpr int ATTACKER = 2, DEFENDER = 3;
constexpr int TARGET = 45, ATTACKER_STAR = 46, DEFENDER_STAR = 47;

struct BattleCase {
    const char *name;
    int attackers, defenders;
    int retreat_allowed;
    int attacker_tally, defender_tally;
    bool defender_has_refuge; // owns a star to flee to
    bool captured;
    int star_ships;
    int escape_ships; // ships of a retreat or flight fleet, -1 for none
};

// The outcomes fit rounds in which attackers lose defenders/10 + 1 and defenders lose attackers/11
// + 1, in whole ships, both from the counts before the round. 20 against 20 becomes (17, 18);
// attackers retreat when defenders x 1.1 is above them, and 19.8 is above 17. 100 against 20
// becomes (97, 10); defenders flee when attackers are above defenders x 1.7, and 97 is above 17.
// One round is always fought, so 1 against none loses its only ship.
const BattleCase BATTLE_CASES[] = {
    {"30 against 20 captures with 17", 30, 20, 0, 0, 0, true, true, 17, -1},
    {"1 against none holds with 0", 1, 0, 0, 0, 0, true, false, 0, -1},
    {"2 against none captures with 1", 2, 0, 0, 0, 0, true, true, 1, -1},
    {"20 against 20 holds with 2", 20, 20, 0, 0, 0, true, false, 2, -1},
    {"50 against 60 holds with 33", 50, 60, 0, 0, 0, true, false, 33, -1},
    {"0 against 5 holds with 4", 0, 5, 1, 5, 5, true, false, 4, -1},
    {"20 against 20 retreats with 17", 20, 20, 1, 2, 0, true, false, 18, 17},
    {"retreat needs a tally above 1", 20, 20, 1, 1, 0, true, false, 2, -1},
    {"retreat needs the toggle", 20, 20, 0, 2, 0, true, false, 2, -1},
    {"50 x 1.1 is above 55: retreat", 61, 56, 1, 2, 0, true, false, 50, 55},
    {"100 against 20: defenders flee", 100, 20, 0, 0, 2, true, true, 97, 10},
    {"no refuge: defenders are lost", 100, 20, 0, 0, 2, false, true, 97, -1},
    {"flight needs a tally above 1", 100, 20, 0, 0, 1, true, true, 94, -1},
    // Ratio boundaries. Each name gives (attackers, defenders) after the first
    // round; 30 x 1.1 and 10 x 1.7 are exactly 33 and 17 in double precision.
    {"(32, 30): 33 is above 32, retreat", 36, 34, 1, 2, 0, true, false, 30, 32},
    {"(33, 30): 33 is not above 33, fight on", 37, 34, 1, 2, 0, true, true, 5, -1},
    {"(34, 30): fight on", 38, 34, 1, 2, 0, true, true, 7, -1},
    {"(54, 50): retreat", 60, 56, 1, 2, 0, true, false, 50, 54},
    {"(56, 50): 55.000...07 is below 56, fight on", 62, 56, 1, 2, 0, true, true, 15, -1},
    {"(32, 30) with an attacker tally of 1 fights on", 36, 34, 1, 1, 0, true, true, 1, -1},
    {"(16, 10): flight one round later at (14, 8)", 18, 12, 0, 0, 2, true, true, 14, 8},
    {"(17, 10): 17 is not above 17, flight at (15, 8)", 19, 12, 0, 0, 2, true, true, 15, 8},
    {"(18, 10): flight at once", 20, 12, 0, 0, 2, true, true, 18, 10},
    {"(18, 10) with a defender tally of 1 fights on", 20, 12, 0, 0, 1, true, true, 12, -1},
    {"(50, 30): flight at (46, 25)", 54, 35, 0, 0, 2, true, true, 46, 25},
    {"(51, 30): 51 is not above 51, flight at (47, 25)", 55, 36, 0, 0, 2, true, true, 47, 25},
    {"(52, 30): flight at once", 56, 36, 0, 0, 2, true, true, 52, 30},
};

TEST_F(Fleets, BattleOutcomes) {
    for (const BattleCase &c : BATTLE_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        place(TARGET, 1000, 1000, DEFENDER, c.defenders);
        stars[TARGET].base_production = stars[TARGET].production = 7;
        place(ATTACKER_STAR, 1300, 1000, ATTACKER, 0);
        if (c.defender_has_refuge) place(DEFENDER_STAR, 1000, 1200, DEFENDER, 0);
        retreat_allowed = c.retreat_allowed;
        // The tallies are set by hand and need not match the stars placed, so a case can put them
        // on either side of the limit for an escape.
        empires[ATTACKER].star_tally = c.attacker_tally;
        empires[DEFENDER].star_tally = c.defender_tally;
        empires[ATTACKER].production_tally = 10;
        empires[DEFENDER].production_tally = 17;
        launch_fleet(ATTACKER_STAR, TARGET, c.attackers, ATTACKER, retreat_allowed);
        // Puts the fleet on the battle star: an escape must start from there, not from x 1300
        // where this fleet was launched.
        fleets[0].x = 1000;
        // Cleared after the attacker's own launch, so that the count shows whether the escape was
        // counted.
        launch_count = 0;

        resolve_arrival(0, retreat_allowed);
        fleets[0].owner = 0; // as move_fleets does

        EXPECT_EQ(stars[TARGET].owner, c.captured ? ATTACKER : DEFENDER);
        EXPECT_EQ(stars[TARGET].ships, c.star_ships);
        // Grievance grows by the whole part of the square root of the ships that arrived, before
        // any losses: 20 give 4, 100 give 10.
        EXPECT_EQ(empires[DEFENDER].grievance[ATTACKER], (int)std::sqrt((double)c.attackers));
        const int gained = c.captured ? 1 : 0;
        EXPECT_EQ(empires[ATTACKER].star_tally, c.attacker_tally + gained);
        EXPECT_EQ(empires[DEFENDER].star_tally, c.defender_tally - gained);
        EXPECT_EQ(empires[ATTACKER].production_tally, 10 + 7 * gained);
        EXPECT_EQ(empires[DEFENDER].production_tally, 17 - 7 * gained);
        if (c.escape_ships < 0) {
            EXPECT_EQ(fleets_in_use(), 0);
            continue;
        }
        const Fleet &escape = only_fleet();
        EXPECT_EQ(escape.ships, c.escape_ships);
        EXPECT_EQ(escape.x, 1000);
        EXPECT_EQ(escape.y, 1000);
        if (c.captured) { // flight is an ordinary launch
            EXPECT_EQ(escape.owner, DEFENDER);
            EXPECT_EQ(escape.target_star, DEFENDER_STAR);
            EXPECT_EQ(escape.target_y, 1200);
            EXPECT_EQ(launch_count, 1);
        } else { // retreat is not
            EXPECT_EQ(escape.owner, ATTACKER);
            EXPECT_EQ(escape.target_star, ATTACKER_STAR);
            EXPECT_EQ(escape.target_x, 1300);
            EXPECT_EQ(launch_count, 0);
        }
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(Fleets, RetreatLeavesTheSlotsRetreatFlagAndGoesToTheNearestStar) {
    place(TARGET, 1000, 1000, DEFENDER, 20);
    place(10, 1000, 1300, ATTACKER, 0); // 300 away
    place(11, 1200, 1000, ATTACKER, 0); // 200 away
    place(12, 800, 1000, ATTACKER, 0);  // as near, but later in index order
    retreat_allowed = 0;
    launch_fleet(TARGET, TARGET, 20, ATTACKER, retreat_allowed); // slot 0
    fleets[1].retreat_flag = 9;                                  // what slot 1 held before
    // The fleet was launched with the toggle off and still retreats: resolve_arrival goes by the
    // toggle it is given, not by the flag the fleet carries.
    retreat_allowed = 1;
    empires[ATTACKER].star_tally = 2;

    resolve_arrival(0, retreat_allowed);

    EXPECT_EQ(fleets[1].owner, ATTACKER);
    // Stars 11 and 12 are both 200 away, and the tie goes to the lower index. The retreat fills
    // slot 1 without writing its retreat_flag, so the 9 stays.
    EXPECT_EQ(fleets[1].target_star, 11);
    EXPECT_EQ(fleets[1].retreat_flag, 9);
}

TEST_F(Fleets, RetreatWithoutStarsHeadsForTheBattleStarAndFightsAgainInTheSamePass) {
    place(TARGET, 1000, 1000, DEFENDER, 20);
    launch_fleet(TARGET, TARGET, 20, ATTACKER, retreat_allowed); // slot 0, already there
    fleets[0].x = 999;
    retreat_allowed = 1;
    // The tally allows a retreat although the empire owns no star, which leaves the battle star as
    // the only place to go.
    empires[ATTACKER].star_tally = 2;

    tick += 1;
    move_fleets(retreat_allowed);

    // The first fight leaves (17, 18) and sends 17 back to the star itself, in
    // slot 1; the same pass reaches slot 1, which fights at once: (15, 16)
    // retreats again, now into the freed slot 0, which waits for the next pass.
    EXPECT_EQ(stars[TARGET].ships, 16);
    EXPECT_EQ(fleets[0].owner, ATTACKER);
    EXPECT_EQ(fleets[0].ships, 15);
    EXPECT_EQ(fleets[0].target_star, TARGET);
    EXPECT_EQ(fleets[1].owner, 0);
    // Each fight adds its own share: the roots of 20 and of 17 are both cut to 4.
    EXPECT_EQ(empires[DEFENDER].grievance[ATTACKER], 4 + 4);
}

TEST_F(Fleets, ReinforcementAddsShipsWithoutGrievance) {
    place(TARGET, 1000, 1000, ATTACKER, 15);
    launch_fleet(TARGET, TARGET, 20, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(stars[TARGET].ships, 35);
    EXPECT_EQ(empires[ATTACKER].grievance[ATTACKER], 0);
}

TEST_F(Fleets, NeutralDefenderGainsGrievanceButNeverFlees) {
    place(TARGET, 1000, 1000, 0, 20);
    place(DEFENDER_STAR, 1000, 1200, 0, 20);
    launch_fleet(TARGET, TARGET, 100, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(stars[TARGET].owner, ATTACKER);
    // The first round gives (97, 10), where a fleeing empire would leave the star with 97. Fought
    // on, it becomes (95, 1) and then 94 attackers against none.
    EXPECT_EQ(stars[TARGET].ships, 94);
    EXPECT_EQ(empires[0].grievance[ATTACKER], 10);
    // Slot 0 keeps a tally like the empires: it starts at 0 here, so losing the star takes it to
    // -1.
    EXPECT_EQ(empires[0].star_tally, -1);
}

// A doctored save may hold any int32 in grievance and ship counts.
TEST_F(Fleets, ExtremeGrievanceStopsAtTheTopInsteadOfOverflowing) {
    place(TARGET, 1000, 1000, DEFENDER, 5);
    empires[DEFENDER].grievance[ATTACKER] = 2147483600;
    // The root of 1000000 adds 1000, and 2147483600 + 1000 is past the int32 limit of 2147483647.
    launch_fleet(TARGET, TARGET, 1000000, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(empires[DEFENDER].grievance[ATTACKER], 2147483647);

    SetUp();
    place(TARGET, 1000, 1000, DEFENDER, 5);
    empires[DEFENDER].grievance[ATTACKER] = 7;
    // A negative ship count has no real square root, so the grievance must stay at 7.
    launch_fleet(TARGET, TARGET, -50, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(empires[DEFENDER].grievance[ATTACKER], 7);
}

TEST_F(Fleets, ExtremeShipCountsSaturate) {
    place(TARGET, 1000, 1000, ATTACKER, 2147483000);
    // The two counts add up to 4294966000, which int32 cannot hold, so the star stops at the top.
    launch_fleet(TARGET, TARGET, 2147483000, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(stars[TARGET].ships, 2147483647);

    SetUp();
    // Losses worked out from a negative garrison are negative too and would push the attackers
    // past int32; the captured star must hold the limit instead.
    place(TARGET, 1000, 1000, DEFENDER, -2147483647);
    launch_fleet(TARGET, TARGET, 2147483647, ATTACKER, retreat_allowed);
    resolve_arrival(0, retreat_allowed);
    EXPECT_EQ(stars[TARGET].owner, ATTACKER);
    EXPECT_EQ(stars[TARGET].ships, 2147483647);
}

} // namespace
