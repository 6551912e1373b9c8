/*
 * Pins exact results of the random generator, the distance rule, the star name table and the
 * display scaling, so a change in arithmetic shows up as a changed number. Each test runs on its
 * own fixture instance. The generator tests read and advance the shared rng, so the order of draws
 * within a test matters.
 */
#include <cstring>

#include "tests/world_fixture.h"

using StateTest = FreshWorld;

TEST_F(StateTest, GeneratorFollowsReferenceSequenceFromDefaults) {
    const uint32_t first[] = {2580135033u, 3926114927u, 653136079u, 2957951449u, 4132734451u};
    for (uint32_t expected : first)
        EXPECT_EQ(rng_next(), expected);
    // Five draws are already spent; i from 5 to 998 spends 994 more, 999 in all.
    for (int i = 5; i < 999; i++)
        rng_next();
    EXPECT_EQ(rng_next(), 4021315879u); // the 1000th
}

TEST_F(StateTest, SeedEntersOnlyThroughTheCarry) {
    const Jkiss32 before = rng;
    rng_seed(1700000000);
    EXPECT_EQ(rng.x, before.x);
    EXPECT_EQ(rng.y, before.y);
    EXPECT_EQ(rng.z, before.z);
    EXPECT_EQ(rng.w, before.w);
    EXPECT_EQ(rng.c, 1700000000u);
    // The first draw replaces the seed in the carry, so c must be checked before it.
    EXPECT_EQ(rng_next(), 2132651385u);
    EXPECT_EQ(rng.c, 1u);
    EXPECT_EQ(rng.w, 354984387u);

    rng_seed(0x1FFFFFFFFLL); // only the low 32 bits are kept
    EXPECT_EQ(rng.c, 0xFFFFFFFFu);
}

TEST_F(StateTest, StarDistanceTruncatesEachDifferenceThenTheRoot) {
    struct Case {
        float ax, ay, bx, by;
        int expected;
    } cases[] = {
        {0, 0, 3, 4, 5},       {0.9f, 0, 0, 0, 0}, // difference truncated toward zero
        {-0.9f, 0, 0, 0, 0},   {10, 10, 0, 0, 14}, // sqrt(200) = 14.14
        {0, 0, 0, -60.5f, 60}, {100, 100, 103, 110, 10},
    };
    // For the last case the differences are 3 and 10, and sqrt(109) = 10.44 gives 10.
    for (const Case &c : cases)
        EXPECT_EQ(star_distance(c.ax, c.ay, c.bx, c.by), c.expected) << c.ax << "," << c.bx;
}

TEST_F(StateTest, StarNamesAreDistinctTerminatedAndInTableOrder) {
    EXPECT_STREQ(STAR_NAMES[0], "Acamar");
    EXPECT_STREQ(STAR_NAMES[63], "Tarev");
    EXPECT_STREQ(STAR_NAMES[199], "Zuben");
    for (int i = 0; i < STAR_COUNT; i++) {
        const size_t length = std::strlen(STAR_NAMES[i]);
        ASSERT_LE(length, 10u) << i;
        // Bytes after the name must be zero up to the full field width, not just the terminator.
        for (size_t b = length; b < STAR_NAME_SIZE; b++)
            EXPECT_EQ(STAR_NAMES[i][b], 0);
        for (int j = 0; j < i; j++)
            EXPECT_STRNE(STAR_NAMES[i], STAR_NAMES[j]);
    }
}

TEST_F(StateTest, DisplayMetricsInSinglePrecision) {
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    EXPECT_EQ(session.ui_scale, 1.0f);
    EXPECT_EQ(session.inv_w, 10000.0f / 1920.0f);
    // Casts truncate toward zero: 1843.2 gives 1843, and -38.4 below gives -38, not -39.
    EXPECT_EQ((int)(9600.0f / session.inv_w), 1843);
    EXPECT_EQ((int)(-200.0f / session.inv_w), -38);
    EXPECT_EQ((int)(9300.0f / session.inv_h), 1004);
    EXPECT_EQ((int)(-260.0f / session.inv_h), -28);
}
