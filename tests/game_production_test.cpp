// Ship growth and standing orders.
#include <cstring>

#include "tests/world_fixture.h"

namespace {

class Production : public ParkedWorld {};

TEST_F(Production, EachStarGrowsByItsOwnDrawInIndexOrder) {
    for (int i = 0; i < STAR_COUNT; i++) {
        // Every third star is neutral, so both kinds of threshold are tested, and production runs
        // through 3 to 13.
        stars[i].owner = i % 3 == 0 ? 0 : 1 + i % 12;
        stars[i].production = stars[i].base_production = 3 + i % 11;
    }
    for (int update = 0; update < 50; update++) {
        // The draws are taken ahead and the generator put back, so grow_ships meets the same
        // numbers. Star i is expected to use draw i whether or not it grows.
        const Jkiss32 before = rng;
        uint32_t draws[STAR_COUNT];
        for (uint32_t &draw : draws)
            draw = rng_next();
        const Jkiss32 after = rng;
        rng = before;
        int expected[STAR_COUNT];
        for (int i = 0; i < STAR_COUNT; i++) {
            const int p = stars[i].production;
            const int threshold = stars[i].owner != 0 ? p : p / 4;
            // The comparison includes the threshold: an owned star with production 10 grows on
            // residues 0 to 10, 11 chances in 200, while a neutral one with 10 / 4 = 2 has 3.
            expected[i] = stars[i].ships + (draws[i] % 200u <= (uint32_t)threshold ? 1 : 0);
        }

        grow_ships();

        for (int i = 0; i < STAR_COUNT; i++)
            ASSERT_EQ(stars[i].ships, expected[i]) << "update " << update << " star " << i;
        ASSERT_EQ(std::memcmp(&rng, &after, sizeof rng), 0) << "one draw per star";
    }
}

// A star grows when its draw modulo 200 is at most its threshold: its
// production when owned, a quarter of it (rounded down) when neutral.
struct GrowthCase {
    int owner, production;
    uint32_t residue; // the star's draw modulo 200
    bool grows;
};

// The rows sit at the threshold or one above it. Neutral production 3 gives a threshold of 0 and
// still grows on residue 0; production 11 gives 2, so residue 3 fails.
const GrowthCase GROWTH_CASES[] = {
    {5, 3, 3, true}, {5, 3, 4, false},  {1, 13, 13, true}, {1, 13, 14, false},
    {0, 3, 0, true}, {0, 3, 1, false},  {0, 4, 1, true},   {0, 7, 2, false},
    {0, 8, 2, true}, {0, 11, 3, false}, {0, 13, 3, true},  {0, 13, 4, false},
};

TEST_F(Production, GrowthAtTheThreshold) {
    for (const GrowthCase &c : GROWTH_CASES) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " production " << c.production
                                        << " residue " << c.residue);
        // Look ahead update by update for a star whose draw has the residue.
        int star = -1;
        // A pass without a match leaves the generator past those draws, as if the update had gone
        // by. On a match it is rewound to the start of that pass, so grow_ships deals the residue
        // to the same star. That relies on one draw per star in index order.
        for (int update = 0; star < 0; update++) {
            ASSERT_LT(update, 5000);
            const Jkiss32 before = rng;
            for (int i = 0; i < STAR_COUNT; i++)
                if (rng_next() % 200u == c.residue && star < 0) star = i;
            if (star < 0) continue;
            rng = before;
        }
        stars[star].owner = c.owner;
        stars[star].production = stars[star].base_production = c.production;
        stars[star].ships = 20;

        grow_ships();

        EXPECT_EQ(stars[star].ships, c.grows ? 21 : 20);
    }
}

// --- Standing orders --------------------------------------------------------

constexpr int SOURCE = 30, TARGET = 31, OTHER = 3;

// The order's fields are the target, the owner expected there, the threshold, the ships to send
// beyond the surplus, and the amount added to the threshold after a launch.
struct OrderCase {
    const char *name;
    int source_owner, source_ships;
    int target_owner_now;
    StandingOrder order;
    int expected_ships;
    int expected_if_over;
    int fleet_owner, fleet_ships; // fleet_owner 0: no fleet
    int gift;                     // goodwill gained (and grievance lost) both ways
};

// In the first row 51 ships exceed 50 by 1, so 1 + 10 = 11 leave and 40 stay, and the threshold
// rises to 50 + 5 = 55. After a launch the star holds the old threshold minus the send amount,
// however many ships it had before.
const OrderCase ORDER_CASES[] = {
    {"surplus of one sends it plus send", 1, 51, 1, {TARGET, 1, 50, 10, 5}, 40, 55, 1, 11, 0},
    {"exactly at the threshold waits", 1, 50, 1, {TARGET, 1, 50, 10, 5}, 50, 50, 0, 0, 0},
    {"order to another empire is a gift",
     1,
     51,
     OTHER,
     {TARGET, OTHER, 50, 10, 5},
     40,
     55,
     OTHER,
     11,
     2},
    {"a gift of 3 ships buys nothing",
     1,
     51,
     OTHER,
     {TARGET, OTHER, 50, 2, 0},
     48,
     50,
     OTHER,
     3,
     0},
    // A gift is a quarter of the fleet, rounded down: 4, 19, 20, 23 and 24 ships
    // give 1, 4, 5, 5 and 6.
    {"gift of 4", 1, 51, OTHER, {TARGET, OTHER, 50, 3, 0}, 47, 50, OTHER, 4, 1},
    {"gift of 19", 1, 59, OTHER, {TARGET, OTHER, 50, 10, 5}, 40, 55, OTHER, 19, 4},
    {"gift of 20", 1, 60, OTHER, {TARGET, OTHER, 50, 10, 5}, 40, 55, OTHER, 20, 5},
    {"gift of 23", 1, 63, OTHER, {TARGET, OTHER, 50, 10, 5}, 40, 55, OTHER, 23, 5},
    {"gift of 24", 1, 64, OTHER, {TARGET, OTHER, 50, 10, 5}, 40, 55, OTHER, 24, 6},
    {"one below the threshold waits", 1, 49, 1, {TARGET, 1, 50, 10, 5}, 49, 50, 0, 0, 0},
    {"source lost: cancelled", 4, 80, 1, {TARGET, 1, 50, 10, 5}, 80, 0, 0, 0, 0},
    {"target changed hands: cancelled", 1, 80, 1, {TARGET, OTHER, 50, 10, 5}, 80, 0, 0, 0, 0},
    {"no order", 1, 80, 1, {TARGET, 1, 0, 10, 5}, 80, 0, 0, 0, 0},
};

TEST_F(Production, StandingOrders) {
    for (const OrderCase &c : ORDER_CASES) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each row, so a fleet or a changed goodwill from the last row can't
        // leak into this one.
        SetUp();
        place(SOURCE, 1000, 1000, c.source_owner, c.source_ships);
        place(TARGET, 1100, 1000, c.target_owner_now, 20);
        standing_orders[SOURCE] = c.order;
        empires[OTHER].goodwill[1] = empires[1].goodwill[OTHER] = 10;
        empires[OTHER].grievance[1] = empires[1].grievance[OTHER] = 10;

        run_standing_orders(retreat_allowed);

        EXPECT_EQ(stars[SOURCE].ships, c.expected_ships);
        EXPECT_EQ(standing_orders[SOURCE].if_over, c.expected_if_over);
        if (c.fleet_owner == 0) {
            EXPECT_EQ(fleets_in_use(), 0);
        } else {
            const Fleet &fleet = only_fleet();
            // Ships sent to another empire's star already belong to that empire at launch.
            EXPECT_EQ(fleet.owner, c.fleet_owner);
            EXPECT_EQ(fleet.ships, c.fleet_ships);
            EXPECT_EQ(fleet.target_star, TARGET);
        }
        EXPECT_EQ(empires[OTHER].goodwill[1], 10 + c.gift);
        EXPECT_EQ(empires[1].goodwill[OTHER], 10 + c.gift);
        EXPECT_EQ(empires[OTHER].grievance[1], 10 - c.gift);
        EXPECT_EQ(empires[1].grievance[OTHER], 10 - c.gift);
    }
}

TEST_F(Production, EveryOtherStarsOrderIsCancelledEvenWhenEmpty) {
    for (int i = 0; i < STAR_COUNT; i++)
        standing_orders[i] = {TARGET, 0, 7, 1, 0};
    // Star 5 belongs to empire 1, and with 0 ships it waits below its threshold of 7 instead of
    // losing the order.
    stars[5].owner = 1;
    stars[5].ships = 0;
    run_standing_orders(retreat_allowed);
    for (int i = 0; i < STAR_COUNT; i++)
        ASSERT_EQ(standing_orders[i].if_over, i == 5 ? 7 : 0) << i;
}

TEST_F(Production, ShipsLeaveEvenWhenNoFleetSlotIsFree) {
    // Each slot has an owner, so no launch can find room. The source still gives up 11 ships and
    // its threshold still moves up.
    fleet_high = FLEET_SLOTS - 1;
    for (Fleet &fleet : fleets)
        fleet.owner = 9;
    place(SOURCE, 1000, 1000, 1, 51);
    place(TARGET, 1100, 1000, 1, 20);
    standing_orders[SOURCE] = {TARGET, 1, 50, 10, 5};
    run_standing_orders(retreat_allowed);
    EXPECT_EQ(stars[SOURCE].ships, 40);
    EXPECT_EQ(standing_orders[SOURCE].if_over, 55);
}

TEST_F(Production, ThresholdAtTheTopNeverOverflows) {
    // The surplus 147483647 plus 1 leave, and 1999999999 stay. Adding 2000000000 to the threshold
    // would give 4000000000, beyond a 32-bit int, so it is held at 2147483647.
    place(SOURCE, 1000, 1000, 1, 2147483647);
    place(TARGET, 1100, 1000, 1, 20);
    standing_orders[SOURCE] = {TARGET, 1, 2000000000, 1, 2000000000};
    run_standing_orders(retreat_allowed);
    EXPECT_EQ(stars[SOURCE].ships, 1999999999);
    EXPECT_EQ(standing_orders[SOURCE].if_over, 2147483647);
    run_standing_orders(retreat_allowed);
    EXPECT_EQ(fleets_in_use(), 1) << "no star can hold more than the top threshold";
}

} // namespace
