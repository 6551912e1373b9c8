/*
 * Checks new games against slow copies of the rules: plain_galaxy rebuilds the stars,
 * reference_capitals the homes and plain_travel_range the travel range. They share the program's
 * global rng, stars and session, so a comparison holds only when both sides start from the same
 * generator state and display metrics. That state is either reseeded or copied and put back.
 * expect_galaxy_sound judges finished worlds instead, and the remaining tests pin down what
 * new_game sets, leaves alone or changes between games.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "tests/world_fixture.h"

namespace {

// The differences lose their fractions but the root keeps its own, so the capital limit is exact:
// 400 by 116 gives 416.48 and is too near, 400 by 117 gives 416.76 and passes.
double untruncated(int a, int b) {
    const int dx = (int)(stars[a].x - stars[b].x), dy = (int)(stars[a].y - stars[b].y);
    return std::sqrt((double)dx * dx + (double)dy * dy);
}

// travel_range counted up from 0, exactly as the rule reads.
int plain_travel_range() {
    for (int range = 0;; range++) {
        int partner[STAR_COUNT];
        std::fill(partner, partner + STAR_COUNT, 10000);
        bool all = true;
        for (int i = 0; i < STAR_COUNT && all; i++) {
            for (int m = 0; m < STAR_COUNT; m++) {
                // A star may not pick one that already picked it, so two stars can't satisfy each
                // other alone. If star 0 took star 1, star 1 has to find a third star in range.
                if (m != i &&
                    star_distance(stars[i].x, stars[i].y, stars[m].x, stars[m].y) <= range &&
                    partner[m] != i) {
                    partner[i] = m;
                    break;
                }
            }
            all = partner[i] != 10000;
        }
        if (all) return range;
    }
}

// Capital placement as the rules read it; a galaxy is thrown away once the
// rejection count exceeds max_rejections. Returns false for a discarded galaxy.
bool reference_capitals(int max_rejections, int homes[13]) {
    int rejections = 0;
    for (int e = 1; e <= 12; e++) {
        for (;;) {
            const int s = (int)(rng_next() % 200u);
            int k = 1;
            for (; k < e; k++) {
                // Drawing a star that is already a home costs no rejection; the draw is simply
                // repeated.
                if (s == homes[k]) break;
                if (untruncated(s, homes[k]) < 416.6666666666667) {
                    // One count covers all twelve placements. It goes up before the comparison, so
                    // a limit of 1000 lets the thousandth rejection pass and gives up on the next.
                    if (++rejections > max_rejections) return false;
                    break;
                }
            }
            if (k == e) {
                homes[e] = s;
                break;
            }
        }
    }
    return true;
}

// Replays a new game's draws with the given rejection limit; returns the homes
// and how many galaxies were thrown away.
int replay_new_game(int max_rejections, int homes[13]) {
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    rng_seed(FreshWorld::CLOCK);
    int discarded = 0;
    // The generator is seeded once and runs on through discarded galaxies, so where one attempt
    // breaks off decides the stars of the next.
    for (;;) {
        generate_galaxy();
        if (reference_capitals(max_rejections, homes)) return discarded;
        discarded++;
    }
}

// The galaxy as the rules read it: every earlier star compared by name and by
// spacing, with no shortcuts.
void plain_galaxy(Star out[STAR_COUNT]) {
    // The quotients are cut to whole numbers before use. The offsets come from negative numbers,
    // so subtracting them below moves the stars in from the left and top edges.
    const uint32_t span_x = (uint32_t)(int)(9600.0f / session.inv_w);
    const int offset_x = (int)(-200.0f / session.inv_w);
    const uint32_t span_y = (uint32_t)(int)(9300.0f / session.inv_h);
    const int offset_y = (int)(-260.0f / session.inv_h);
    const float s =
        std::min({1.0f, session.display_width / 1920.0f, session.display_height / 1080.0f});
    for (int i = 0; i < STAR_COUNT; i++) {
        const char *name;
        bool taken;
        // With 200 names for 200 stars, the last star keeps drawing until it hits the one name
        // left. Each miss uses up a draw, which generate_galaxy has to match.
        do {
            name = STAR_NAMES[rng_next() % 200u];
            taken = false;
            for (int j = 0; j < i; j++)
                taken |= std::strcmp(out[j].name, name) == 0;
        } while (taken);
        std::strcpy(out[i].name, name);
        int x, y;
        bool close;
        // Both coordinates are redrawn together. A star is too close only when it is near on both
        // axes: at full scale 79 by 59 is refused, while 80 by 0 is allowed.
        do {
            x = (int)(rng_next() % span_x) - offset_x;
            y = (int)(rng_next() % span_y) - offset_y;
            close = false;
            for (int j = 0; j < i; j++)
                close |= std::fabs((float)x - out[j].x) < 80.0f * s &&
                         std::fabs((float)y - out[j].y) < 60.0f * s;
        } while (close);
        out[i].x = (float)x;
        out[i].y = (float)y;
        // Separate initialisers fix the order of the three draws, which a single sum would leave
        // open. The result runs from 0 + 0 + 0 + 3 = 3 to 3 + 3 + 4 + 3 = 13.
        const uint32_t r1 = rng_next(), r2 = rng_next(), r3 = rng_next();
        out[i].production = (int)((r1 & 3u) + (r2 & 3u) + (r3 % 5u) + 3u);
    }
}

void expect_galaxy_sound(float min_dx, float min_dy, double capital_limit) {
    std::set<std::string> names;
    int owned = 0;
    for (int i = 0; i < STAR_COUNT; i++) {
        const Star &s = stars[i];
        names.insert(s.name);
        ASSERT_GE(s.production, 3);
        ASSERT_LE(s.production, 13);
        ASSERT_EQ(s.base_production, s.production);
        ASSERT_GE(s.x, 0.0f);
        ASSERT_LT(s.x, (float)session.display_width);
        ASSERT_GE(s.y, 0.0f);
        ASSERT_LT(s.y, (float)session.display_height);
        if (s.owner == 0) {
            ASSERT_EQ(s.ships, 20);
            // A neutral star's radius follows its production: at a ui_scale of 1, production 3
            // gives 10 and production 13 gives 15.
            ASSERT_EQ(s.radius, ((float)s.production + 17.0f) * 0.5f * session.ui_scale);
        } else {
            owned++;
        }
        for (int j = 0; j < i; j++)
            ASSERT_FALSE(std::fabs(s.x - stars[j].x) < min_dx &&
                         std::fabs(s.y - stars[j].y) < min_dy)
                << "stars " << j << " and " << i << " too close";
    }
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(owned, 12);
    for (int e = 1; e <= 12; e++) {
        const Star &capital = stars[empires[e].home_star];
        EXPECT_EQ(capital.owner, e);
        EXPECT_EQ(capital.production, 10);
        EXPECT_EQ(capital.base_production, 10);
        EXPECT_EQ(capital.ships, 100);
        // Capitals have a fixed radius of 14 whatever the display, where the neutral formula would
        // give 13.5 times ui_scale for production 10.
        EXPECT_EQ(capital.radius, 14.0f);
        for (int k = 1; k < e; k++)
            EXPECT_GE(untruncated(empires[e].home_star, empires[k].home_star), capital_limit);
    }
    EXPECT_STREQ(stars[empires[1].home_star].name, "Sol");
}

} // namespace

using GalaxyTest = FreshWorld;

TEST_F(GalaxyTest, NewGalaxiesKeepEveryRule) {
    for (int64_t clock : {1700000000LL, 1LL, 1234567890LL, 2000000000LL}) {
        SCOPED_TRACE(clock);
        reset_program_state();
        set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
        new_game_seeded(clock);
        expect_galaxy_sound(80.0f, 60.0f, 416.6666666666667);
        for (const Star &s : stars) {
            EXPECT_GE(s.x, 38.0f);
            EXPECT_LE(s.x, 1880.0f);
            EXPECT_GE(s.y, 28.0f);
            EXPECT_LE(s.y, 1031.0f);
        }
        EXPECT_EQ(travel_range, plain_travel_range());
        EXPECT_GE(travel_range, 60);
    }
}

TEST_F(GalaxyTest, GenerationMatchesThePlainRuleOnEveryDisplay) {
    const struct {
        int w, h;
    } sizes[] = {{1920, 1080}, {640, 480}, {2560, 1080}, {1080, 2160}, {7680, 4320}};
    for (const auto &size : sizes) {
        set_display_metrics(size.w, size.h);
        for (int galaxy = 0; galaxy < 5; galaxy++) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            // The generator is rewound to this copy so that both versions work from the same
            // draws. It isn't reseeded between rounds, so each galaxy starts where the last one
            // ended.
            const Jkiss32 start = rng;
            static Star expected[STAR_COUNT];
            std::memset(expected, 0, sizeof expected);
            plain_galaxy(expected);
            const Jkiss32 after_plain = rng;
            rng = start;
            generate_galaxy();
            // Equal stars aren't enough: one extra or missing draw would shift whatever is drawn
            // next, so the final states must agree too.
            EXPECT_EQ(std::memcmp(&rng, &after_plain, sizeof rng), 0);
            for (int i = 0; i < STAR_COUNT; i++) {
                ASSERT_STREQ(stars[i].name, expected[i].name) << i;
                ASSERT_EQ(stars[i].x, expected[i].x) << i;
                ASSERT_EQ(stars[i].y, expected[i].y) << i;
                ASSERT_EQ(stars[i].production, expected[i].production) << i;
            }
        }
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(GalaxyTest, SolKeepsTheTailOfTheCapitalsOldName) {
    new_game();
    const char *sol = stars[empires[1].home_star].name;
    // The other 199 stars hold 199 distinct names; the capital's old name is
    // the one table entry none of them holds.
    std::set<std::string> used;
    for (const Star &s : stars)
        used.insert(s.name);
    int unused = -1;
    for (int n = 0; n < STAR_COUNT; n++)
        if (!used.count(STAR_NAMES[n])) unused = n;
    ASSERT_GE(unused, 0);
    EXPECT_EQ(std::memcmp(sol, "Sol", 4), 0);
    // Writing Sol with its terminator replaces four bytes, so the bytes after it still belong to
    // the old name: Abcdefgh would become Sol, a zero byte, then efgh.
    EXPECT_EQ(std::memcmp(sol + 4, STAR_NAMES[unused] + 4, 8), 0) << STAR_NAMES[unused];
}

TEST_F(GalaxyTest, GalaxyIsThrownAwayAtTheThousandAndFirstRejection) {
    int expected[13] = {}, stricter[13] = {};
    const int discarded = replay_new_game(1000, expected);
    ASSERT_GT(discarded, 0) << "pick a clock whose first galaxy fails";
    // With 999 allowed, a failing galaxy is dropped one rejection earlier, so the next starts at
    // another point in the draws and the homes come out different. That needs a discarded galaxy,
    // which the assertion above secures.
    replay_new_game(999, stricter);

    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game();
    bool differs_from_stricter = false;
    for (int e = 1; e <= 12; e++) {
        EXPECT_EQ(empires[e].home_star, expected[e]) << e;
        differs_from_stricter |= empires[e].home_star != stricter[e];
    }
    EXPECT_TRUE(differs_from_stricter);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(GalaxyTest, NewGameSetsItsValuesAndLeavesTheRest) {
    empires[3].star_tally = -7;
    empires[4].grievance[5] = 33;
    empires[5].goodwill[1] = -2;
    empires[0].home_star = 0;
    empires[0].star_tally = -40;
    empires[0].grievance[2] = 9;
    standing_orders[17] = {5, 3, 70, 10, 2};
    fleets[4000] = {2, 1, 2, 3, 4, 5, 6, 1, {}};
    fleets[3999] = {2, 1, 2, 3, 4, 5, 6, 1, {}};
    autopilot = 1;
    instant_bar = 1;

    new_game();

    EXPECT_EQ(tick, 10000u);
    EXPECT_EQ(reserved_value, 50000);
    EXPECT_EQ(star_count, 200);
    EXPECT_EQ(ai_empire_count, 12);
    EXPECT_EQ(fleet_high, 0);
    EXPECT_EQ(game_speed, 20);
    EXPECT_EQ(launch_count, 0);
    EXPECT_EQ(launch_cap, 6000);
    EXPECT_EQ(autopilot, 0);
    EXPECT_EQ(instant_bar, 0);
    EXPECT_EQ(empires[0].production_tally, 10000);
    for (int e = 1; e <= 12; e++) {
        EXPECT_EQ(empires[e].production_tally, 10);
        EXPECT_EQ(empires[e].grievance[0], 10000000);
    }
    // An if_over of 0 is enough to switch an order off; its target and send amount stay behind.
    for (const StandingOrder &o : standing_orders)
        EXPECT_EQ(o.if_over, 0);
    // Clearing reaches slot 3999 but not 4000, and it empties a slot through its owner alone, so
    // the old ship count remains.
    EXPECT_EQ(fleets[3999].owner, 0);

    // Left as they were.
    EXPECT_EQ(empires[3].star_tally, -7);
    EXPECT_EQ(empires[4].grievance[5], 33);
    EXPECT_EQ(empires[5].goodwill[1], -2);
    EXPECT_EQ(empires[0].star_tally, -40);
    EXPECT_EQ(empires[0].grievance[2], 9);
    EXPECT_EQ(standing_orders[17].target_star, 5);
    EXPECT_EQ(standing_orders[17].send, 10);
    EXPECT_EQ(fleets[4000].owner, 2);
    EXPECT_EQ(fleets[3999].ships, 6);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(GalaxyTest, SecondNewGameInTheSameSecondBuildsAnotherGalaxy) {
    new_game();
    Star first[STAR_COUNT];
    std::memcpy(first, stars, sizeof first);
    new_game();
    EXPECT_NE(std::memcmp(first, stars, sizeof first), 0);
}

TEST_F(GalaxyTest, EveryDisplaySizeFinishesWithScaledSpacing) {
    const struct {
        int w, h;
    } sizes[] = {
        {640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1366, 768},
        {1600, 900},  {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440},
        {3440, 1440}, {3840, 2160}, {7680, 4320}, {640, 1280},  {1080, 2160},
        {2560, 640},  {7680, 1920}, {2160, 4320}, {1920, 480},  {960, 1920},
    };
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        reset_program_state();
        set_display_metrics(size.w, size.h);
        new_game_seeded(1700000000);
        // At 640 by 480 the width decides: 640 / 1920 = 0.333, so stars keep about 26.7 by 20
        // apart. The capitals' scale has its own cap, here 480 / 1080 = 0.444.
        const float s = std::min({1.0f, size.w / 1920.0f, size.h / 1080.0f});
        const float c = std::min(session.ui_scale, size.h / 1080.0f);
        expect_galaxy_sound(80.0f * s, 60.0f * s, (double)c * 416.6666666666667);
    }
}
