// The computer empires' turn: whose turn, relations decay, capitals and outposts.
#include "tests/world_fixture.h"

namespace {

// Runs the computer empires' turn one tick at a time and checks what the star being served does
// with its ships. A test places a few stars in the parked world, sets the tick that serves the
// wanted star, calls ai_tick, then reads ships, fleets and relations. A capital attacks or gathers
// weaker stars; an outpost sends its ships on to the capital, or strikes weak player stars when a
// foreign star is near. The world is global and gtest runs SetUp once per test, so the
// table-driven tests call it again for each case.
class Empires : public ParkedWorld {
  protected:
    // ai_tick serves star (tick mod 200) + 1.
    void take_turn(int star) const {
        // NEW_GAME_TICK is a multiple of 200, so star 20 is served at NEW_GAME_TICK + 19.
        tick = NEW_GAME_TICK + (uint64_t)(star - 1);
        ai_tick(retreat_allowed);
    }
};

// Kept on purpose: see CONTRIBUTING.
TEST_F(Empires, OneStarPerTickAndStarZeroNever) {
    for (int k = 0; k < STAR_COUNT; k++) {
        SCOPED_TRACE(k);
        SetUp();
        for (int i = 0; i < STAR_COUNT; i++) {
            stars[i].owner = 2;
            stars[i].ships = 200;
        }
        // With the capital at star 0, each served star is an outpost. Its 200 ships are above
        // launch_count/8 + 100 = 100 and its reserve is 0, so it sends them all, and the emptied
        // star shows whose turn it was.
        empires[2].home_star = 0;
        tick = NEW_GAME_TICK + (uint64_t)k;
        ai_tick(retreat_allowed);
        // For the last k there is no star k + 1, so that tick must leave all ships in place.
        for (int i = 0; i < STAR_COUNT; i++)
            ASSERT_EQ(stars[i].ships, i == k + 1 ? 0 : 200) << "star " << i;
    }
}

// The turn follows the whole 64-bit tick: star (tick mod 200) + 1, the decay
// at 199. 2^32 + 5 leaves 101 (2^32 leaves 96); 2^64 - 1 leaves 15.
struct TurnCase {
    uint64_t tick;
    int star; // 200: the decay's turn
};

// Cut to 32 bits, 4294967301 would become 5 and serve star 6 instead of 102. Read as signed, the
// last tick would be -1 and give star 0 instead of 16.
const TurnCase TURN_CASES[] = {
    {0, 1},     {198, 199},        {199, 200},        {200, 1},
    {10001, 2}, {4294967295u, 96}, {4294967301, 102}, {18446744073709551615u, 16},
};

TEST_F(Empires, TurnStarFollowsTheWholeTick) {
    for (const TurnCase &c : TURN_CASES) {
        SCOPED_TRACE(c.tick);
        SetUp();
        for (int i = 0; i < STAR_COUNT; i++) {
            stars[i].owner = 2;
            stars[i].ships = 200;
        }
        empires[2].home_star = 0;
        empires[2].grievance[3] = 5;
        tick = c.tick;
        ai_tick(retreat_allowed);
        for (int i = 0; i < STAR_COUNT; i++)
            ASSERT_EQ(stars[i].ships, i == c.star ? 0 : 200) << "star " << i;
        EXPECT_EQ(empires[2].grievance[3], c.star == 200 ? 4 : 5);
    }
}

// Grievance falls by 1 and goodwill by 2, but only from above zero, so a goodwill of 1 ends at -1
// while 0, -1 and -7 stay. Slot 0 and an empire's relation to itself never decay.
TEST_F(Empires, RelationsDecayOnEvery200thTick) {
    const int before[] = {5, 2, 1, 0, -1, -7};
    for (int i = 0; i < EMPIRE_SLOTS; i++)
        for (int j = 0; j < EMPIRE_SLOTS; j++) {
            empires[i].grievance[j] = before[(i + j) % 6];
            empires[i].goodwill[j] = before[(i + j + 1) % 6];
        }
    tick = 10199;
    ai_tick(retreat_allowed);
    for (int i = 0; i < EMPIRE_SLOTS; i++)
        for (int j = 0; j < EMPIRE_SLOTS; j++) {
            SCOPED_TRACE(testing::Message() << i << " toward " << j);
            const int grievance = before[(i + j) % 6];
            const int goodwill = before[(i + j + 1) % 6];
            const bool decays = i >= 1 && j >= 1 && i != j;
            EXPECT_EQ(empires[i].grievance[j], decays && grievance > 0 ? grievance - 1 : grievance);
            EXPECT_EQ(empires[i].goodwill[j], decays && goodwill > 0 ? goodwill - 2 : goodwill);
        }
}

// --- Capitals lost ----------------------------------------------------------

TEST_F(Empires, LostCapitalMovesToTheFirstMostProductiveStarAndStillGetsTheShips) {
    place(10, 1000, 1000, 5, 30); // empire 4's old capital, taken by 5
    empires[4].home_star = 10;
    place(20, 2000, 50, 4, 150);
    place(21, 2400, 50, 4, 0);
    place(22, 2800, 50, 4, 0);
    stars[20].production = 5;
    stars[21].production = stars[22].production = 9;

    // The ships leave for the capital known when the turn began, star 10, although the same turn
    // moves the capital to 21. Stars 21 and 22 tie at a production of 9, and the lower index wins.
    take_turn(20);

    EXPECT_EQ(empires[4].home_star, 21);
    const Fleet &fleet = only_fleet();
    EXPECT_EQ(fleet.target_star, 10);
    EXPECT_EQ(fleet.ships, 150);
}

TEST_F(Empires, PlayerStarsActOnlyUnderAutopilotButRechooseTheCapitalAlways) {
    place(10, 1000, 1000, 5, 30);
    empires[1].home_star = 10;
    place(20, 2000, 50, 1, 150);

    take_turn(20);
    EXPECT_EQ(empires[1].home_star, 20);
    EXPECT_EQ(fleets_in_use(), 0);

    // The first turn made star 20 the capital itself; this turns it back into an outpost whose
    // capital is lost.
    empires[1].home_star = 10;
    autopilot = 1;
    take_turn(20);
    EXPECT_EQ(only_fleet().owner, 1);
}

// --- Capitals ---------------------------------------------------------------

constexpr int HOME = 50;

struct Placed {
    int star;
    float x, y; // relative to the capital at (1000, 1000)
    int owner;
    int ships;
    int production;
};

struct CapitalCase {
    const char *name;
    int home_ships;
    Placed others[3]; // star 0 ends the list
    int grievance_toward_3;
    int en_route_to;     // a fleet of empire 2 already heading there, or -1
    int expected_target; // -1: nothing launched
    int expected_ships;
};

// With T = 20 an attack needs more than 3 x 20 + 10 = 70 ships, and 71 send 2 x 20 + 10 = 50.
// Gathering sends three times the star's ships, so 10 draw 30. From 80 ships, a neutral star of 20
// is left alone (4 x 20 = 80) and one of 19 gets 57; a player star of 16 is left alone (5 x 16 =
// 80) and one of 15 gets 45. Star 51 at 150 is too far from the capital, but in the last case only
// 80 from star 52.
const CapitalCase CAPITAL_CASES[] = {
    {"3T+10 is not enough to attack", 70, {{51, 50, 0, 0, 20, 3}}, 0, -1, -1, 0},
    {"3T+11 attacks with 2T+10", 71, {{51, 50, 0, 0, 20, 3}}, 0, -1, 51, 50},
    {"too weak: gathers a weaker star instead",
     70,
     {{51, 50, 0, 0, 20, 3}, {52, 0, 50, 0, 10, 8}},
     0,
     -1,
     52,
     30},
    {"gather takes the first most productive",
     70,
     {{51, 50, 0, 0, 20, 3}, {52, 0, 50, 0, 10, 8}, {53, 0, -50, 0, 5, 8}},
     0,
     -1,
     52,
     30},
    {"gather skips a star already targeted",
     70,
     {{51, 50, 0, 0, 20, 3}, {52, 0, 50, 0, 10, 8}, {53, 0, -50, 0, 5, 7}},
     0,
     52,
     53,
     15},
    {"gather takes a player star five times weaker",
     70,
     {{51, 50, 0, 3, 20, 3}, {52, 0, 50, 1, 13, 8}, {53, 0, -50, 0, 5, 9}},
     0,
     -1,
     52,
     39},
    {"a gather star needs S above 4 x its ships",
     80,
     {{51, 50, 0, 0, 24, 3}, {52, 0, 50, 0, 20, 8}},
     0,
     -1,
     -1,
     0},
    {"one ship fewer is gathered",
     80,
     {{51, 50, 0, 0, 24, 3}, {52, 0, 50, 0, 19, 8}},
     0,
     -1,
     52,
     57},
    {"a player star needs S above 5 x its ships",
     80,
     {{51, 50, 0, 3, 24, 3}, {52, 0, 50, 1, 16, 8}},
     0,
     -1,
     -1,
     0},
    {"one ship fewer is gathered from the player",
     80,
     {{51, 50, 0, 3, 24, 3}, {52, 0, 50, 1, 15, 8}},
     0,
     -1,
     52,
     45},
    {"a nearer empire star loses to an earlier neutral one",
     1000,
     {{51, 60, 0, 0, 20, 3}, {52, 40, 0, 3, 30, 3}},
     0,
     -1,
     51,
     50},
    {"an earlier empire star wins when nearer",
     1000,
     {{51, 40, 0, 3, 30, 3}, {52, 60, 0, 0, 20, 3}},
     0,
     -1,
     51,
     70},
    {"grievance makes an empire star beat a neutral one",
     1000,
     {{51, 60, 0, 0, 20, 3}, {52, 40, 0, 3, 30, 3}},
     2000000,
     -1,
     52,
     70},
    {"a star already targeted is skipped",
     1000,
     {{51, 40, 0, 3, 30, 3}, {52, 60, 0, 0, 20, 3}},
     0,
     51,
     52,
     50},
    {"out of reach of every star: no target", 1000, {{51, 150, 0, 0, 20, 3}}, 0, -1, -1, 0},
    {"within reach of another star of the empire",
     1000,
     {{51, 150, 0, 0, 20, 3}, {52, 230, 0, 2, 0, 3}},
     0,
     -1,
     51,
     50},
};

TEST_F(Empires, CapitalTurns) {
    for (const CapitalCase &c : CAPITAL_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        place(HOME, 1000, 1000, 2, c.home_ships);
        empires[2].home_star = HOME;
        // Far above the 2000000 used toward empire 3, and still the grievance case expects empire
        // 3's star to beat the neutral one.
        empires[2].grievance[0] = 10000000;
        empires[2].grievance[3] = c.grievance_toward_3;
        empires[3].production_tally = 10;
        for (const Placed &p : c.others) {
            // Unused entries are zero-filled, so star 0 works as the end mark and cannot itself be
            // placed.
            if (p.star == 0) break;
            place(p.star, 1000 + p.x, 1000 + p.y, p.owner, p.ships);
            stars[p.star].production = stars[p.star].base_production = p.production;
        }
        // Launched before the count is taken, so it is not mistaken for the capital's own fleet.
        if (c.en_route_to >= 0) launch_fleet(199, c.en_route_to, 1, 2, retreat_allowed);
        const int fleets_before = fleets_in_use();

        take_turn(HOME);

        if (c.expected_target < 0) {
            EXPECT_EQ(fleets_in_use(), fleets_before);
            EXPECT_EQ(stars[HOME].ships, c.home_ships);
            continue;
        }
        ASSERT_EQ(fleets_in_use(), fleets_before + 1);
        // No slot has been freed in this world, so the newest fleet is in the top slot.
        const Fleet &fleet = fleets[fleet_high];
        EXPECT_EQ(fleet.owner, 2);
        EXPECT_EQ(fleet.target_star, c.expected_target);
        EXPECT_EQ(fleet.ships, c.expected_ships);
        EXPECT_EQ(stars[HOME].ships, c.home_ships - c.expected_ships);
    }
}

// --- Outposts ---------------------------------------------------------------

constexpr int OUTPOST = 60, CAPITAL = 61, NEIGHBOUR = 62;

struct OutpostCase {
    const char *name;
    int ships;
    int launch_count, launch_cap;
    int neighbour_owner; // -1: none
    float neighbour_distance;
    int expected_sent; // to the capital; 0: nothing
    int expected_left;
    int expected_launch_count;
};

// A rear star keeps launch_count/8: 111 ships at a count of 80 send 101 and keep 10. A front star
// above its threshold sends all but launch_count and is left with the count as it stands after the
// launch: 75 - 40 = 35 go, 41 stay. In the last row the count reaches 6001, passes the cap and is
// halved, so 10000 - 6000 = 4000 go and 3000 stay.
const OutpostCase OUTPOST_CASES[] = {
    {"rear at launch_count/8 + 100 stays", 110, 80, 6000, -1, 0, 0, 110, 80},
    {"rear one above sends all but the reserve", 111, 80, 6000, -1, 0, 101, 10, 81},
    {"a neutral neighbour is no threat", 1000, 40, 6000, 0, 10, 995, 5, 41},
    {"a foreign star at 3 x travel_range is no threat", 1000, 40, 6000, 3, 300, 995, 5, 41},
    {"one pixel nearer makes a front star", 1000, 40, 6000, 3, 299, 960, 41, 41},
    {"front star at its threshold waits", 74, 40, 6000, 3, 200, 0, 74, 40},
    {"front star above it sends all but the count", 75, 40, 6000, 3, 200, 35, 41, 41},
    {"front launch passing the cap keeps the halved count", 10000, 6000, 6000, 3, 200, 4000, 3000,
     3000},
};

TEST_F(Empires, OutpostTurns) {
    for (const OutpostCase &c : OUTPOST_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        place(OUTPOST, 1000, 1000, 2, c.ships);
        place(CAPITAL, 3000, 1000, 2, 0);
        empires[2].home_star = CAPITAL;
        empires[2].production_tally = 10; // threshold (ln 3 + 0.4) x (10 + 40) = 74.9
        launch_count = c.launch_count;
        launch_cap = c.launch_cap;
        if (c.neighbour_owner >= 0)
            place(NEIGHBOUR, 1000 + c.neighbour_distance, 1000, c.neighbour_owner, 5);

        take_turn(OUTPOST);

        EXPECT_EQ(stars[OUTPOST].ships, c.expected_left);
        EXPECT_EQ(launch_count, c.expected_launch_count);
        if (c.expected_sent == 0) {
            EXPECT_EQ(fleets_in_use(), 0);
            continue;
        }
        const Fleet &fleet = only_fleet();
        EXPECT_EQ(fleet.target_star, CAPITAL);
        EXPECT_EQ(fleet.ships, c.expected_sent);
    }
}

// Sets up a front outpost with 1000 ships: the foreign star 200 away is nearer than three times
// the travel range. The base SetUp must run first, since it would wipe out the stars placed here.
class Strikes : public Empires {
  protected:
    void SetUp() override {
        Empires::SetUp();
        place(OUTPOST, 1000, 1000, 2, 1000);
        place(CAPITAL, 3000, 1000, 2, 0);
        empires[2].home_star = CAPITAL;
        empires[2].production_tally = 10;
        place(NEIGHBOUR, 1200, 1000, 3, 5); // makes the outpost a front star
    }
};

// A strike needs more than 12 times the target's ships and sends 4 times them. Star 72 asks for
// more than 12 x 70 = 840: the first 1000 would do, the 800 left after star 71 do not, so each
// launch has to be taken off before the next star is judged. After a strike nothing goes on to the
// capital.
TEST_F(Strikes, WeakReachablePlayerStarsEachGetOneFleet) {
    place(70, 1050, 1000, 1, 0);  // empty: a fleet of 0 ships
    place(71, 1000, 1050, 1, 50); // 1000 > 600: 200 ships, 800 left
    place(72, 950, 1000, 1, 70);  // 800 is not above 840
    place(73, 2000, 2000, 1, 0);  // out of reach
    take_turn(OUTPOST);
    ASSERT_EQ(fleets_in_use(), 2);
    EXPECT_EQ(fleets[0].target_star, 70);
    EXPECT_EQ(fleets[0].ships, 0);
    EXPECT_EQ(fleets[1].target_star, 71);
    EXPECT_EQ(fleets[1].ships, 200);
    EXPECT_EQ(stars[OUTPOST].ships, 800);
}

TEST_F(Strikes, TargetedStarIsSkippedAndNoStrikeMeansForward) {
    place(70, 1050, 1000, 1, 0);
    launch_fleet(199, 70, 3, 2, retreat_allowed);
    take_turn(OUTPOST);
    ASSERT_EQ(fleets_in_use(), 2);
    EXPECT_EQ(fleets[1].target_star, CAPITAL);
    // The fleet launched above already made launch_count 1, so all but 1 go; the star is left with
    // the count after this second launch, 2.
    EXPECT_EQ(fleets[1].ships, 1000 - 1);
    EXPECT_EQ(stars[OUTPOST].ships, 2);
}

TEST_F(Strikes, PlayerUnderAutopilotNeverStrikes) {
    stars[OUTPOST].owner = stars[CAPITAL].owner = 1;
    empires[1].home_star = CAPITAL;
    empires[1].production_tally = 10;
    // Empty and in reach, this star would draw a strike from empire 2, as star 70 does in the
    // first strike test; here it belongs to the empire whose turn it is.
    place(70, 1050, 1000, 1, 0);
    autopilot = 1;
    take_turn(OUTPOST);
    EXPECT_EQ(only_fleet().target_star, CAPITAL);
}

} // namespace
