/*
 * Checks the byte layout of game.sav and what a load or a save leaves behind when it works and
 * when it is refused. Every test starts from a new game set up by SaveFileTest, then edits the
 * globals or the file's bytes and compares the result with expected values or a copy taken
 * earlier. world_snapshot gives the copy of the world, and poke builds the odd and damaged files.
 * The pokes use literal record sizes and field offsets, so they have to follow any change to the
 * saved structs.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/save_files.h"
#include "tests/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// The type of value decides how many bytes are overwritten: a plain -50 is an int and replaces
// four. Nothing checks the range, so offset plus that size must lie inside bytes.
template <typename T> void poke(Bytes &bytes, long offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Every global a load may touch, and the ones it must not, as one image.
Bytes world_snapshot() {
    Bytes out;
    auto add = [&out](const void *p, size_t n) {
        out.insert(out.end(), (const unsigned char *)p, (const unsigned char *)p + n);
    };
    // The save image fills the first SAVE_FILE_SIZE bytes, and add then appends the rest behind
    // it, so the resize has to come before the first add.
    out.resize(SAVE_FILE_SIZE);
    write_save_image(out.data());
    add(&tick, 8); // the high halves of the two 64-bit words are not saved
    add(&reserved_value, 8);
    add(&launch_cap, 4);
    add(&rng, sizeof rng);
    return out;
}

class SaveFileTest : public FreshWorld {
  protected:
    // As a member, it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // the whole test, including the relative path game.sav.
    InTempFolder here;
    void SetUp() override {
        FreshWorld::SetUp();
        new_game();
    }
};

} // namespace

TEST_F(SaveFileTest, LayoutPutsEachBlockAtItsOffset) {
    fleet_high = 7;
    launch_count = 4321;
    instant_box = 1;
    tick = 0x1234567890ULL;
    // Slot 1 rather than 0, so that the checks below also depend on the record size. Distinct
    // values show a swapped field: 55 must come back as target_star.
    fleets[1] = {3, 10, 20, 30, 40, 55, 66, 1, {}};
    standing_orders[199] = {12, 3, 50, 10, 5};
    save_game();
    const Bytes file = read_file("game.sav");
    ASSERT_EQ(file.size(), (size_t)SAVE_FILE_SIZE);

    // Copies four bytes out with memcpy, since a position in the byte buffer need not be aligned
    // for an int32_t.
    auto word = [&file](const char *block, long within = 0) {
        int32_t v;
        std::memcpy(&v, file.data() + save_offset(block) + within, 4);
        return v;
    };
    EXPECT_EQ(std::memcmp(file.data(), stars, sizeof stars), 0);
    EXPECT_EQ(word("fleets", sizeof(Fleet) + offsetof(Fleet, target_star)), 55);
    EXPECT_EQ(file[save_offset("fleets") + sizeof(Fleet) + offsetof(Fleet, retreat_flag)], 1);
    EXPECT_EQ(word("empires", 2 * sizeof(Empire) + offsetof(Empire, grievance)), 10000000);
    EXPECT_EQ(word("standing_orders", 199 * sizeof(StandingOrder) + offsetof(StandingOrder, bump)),
              5);
    EXPECT_EQ(word("launch_count"), 4321);
    EXPECT_EQ(word("fleet_high"), 7);
    EXPECT_EQ(word("travel_range"), travel_range);
    EXPECT_EQ(word("instant_box"), 1);
    EXPECT_EQ(word("instant_bar"), 0);
    EXPECT_EQ(word("game_speed"), 20);
    EXPECT_EQ((uint32_t)word("tick"), 0x34567890u); // low half of tick
    EXPECT_EQ(word("reserved_value"), 50000);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(SaveFileTest, SaveLoadSaveIsByteIdenticalAndLoadKeepsTheRest) {
    fleets[9999].ships = 42; // free slots travel too
    // The last byte of the 12-byte name field. It must survive too, so names have to be saved and
    // loaded as whole fields, not just up to their NUL.
    stars[5].name[11] = 'q';
    save_game();
    const Bytes first = read_file("game.sav");

    // A bit above the low 32 makes the halves distinguishable: the load must replace the low 7
    // with the saved 10000 and leave 0x500000000 in place.
    const uint64_t high_tick = 0x500000000ULL;
    tick = high_tick | 7;
    launch_cap = 14000;
    autopilot = 1;
    fleets[9999].ships = 0;
    stars[5].ships = 999;
    const Jkiss32 generator = rng;

    load_game();
    EXPECT_EQ(tick, high_tick | 10000); // high half stays
    EXPECT_EQ(launch_cap, 14000);
    EXPECT_EQ(autopilot, 1);
    EXPECT_EQ(std::memcmp(&rng, &generator, sizeof rng), 0);
    EXPECT_EQ(fleets[9999].ships, 42);
    // The new game's count, 100 for an owned star and 20 for an unowned one, has replaced the 999
    // set after the save.
    EXPECT_EQ(stars[5].ships, 20 + 80 * (stars[5].owner != 0));

    save_game();
    EXPECT_EQ(read_file("game.sav"), first);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(SaveFileTest, MissingFileSaysSoAndChangesNothing) {
    // No save comes before this load, so game.sav does not exist yet.
    const Bytes before = world_snapshot();
    testing::internal::CaptureStdout();
    load_game();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "did not open\n");
    EXPECT_EQ(world_snapshot(), before);
}

TEST_F(SaveFileTest, BadFilesAreRejectedWholeAndLeaveTheWorldAlone) {
    save_game();
    const Bytes good = read_file("game.sav");
    new_game(); // the world now differs from the file
    const Bytes before = world_snapshot();

    // Each case adds record size times index plus the field's offset to a block's start: star + 40
    // * 3 + 20 is the owner of star 3, 140 bytes into the stars.
    const long star = save_offset("stars"), fleet = save_offset("fleets"),
               empire = save_offset("empires"), order = save_offset("standing_orders"),
               fleet_high_at = save_offset("fleet_high"), speed_at = save_offset("game_speed");
    struct Poke {
        long offset; // -1 = none
        int32_t value;
    };
    // One way to spoil a good file. Two pokes allow for rules that involve two fields: the
    // production cases write 14 or 2 to both words, because unequal words are refused on their own
    // account and would hide the range check.
    struct Case {
        const char *what;
        Poke first, second;
        long size_change;
    } cases[] = {
        {"short file", {-1, 0}, {-1, 0}, -1},
        {"long file", {-1, 0}, {-1, 0}, +1},
        {"star owner", {star + 40 * 3 + 20, 13}, {-1, 0}, 0},
        {"negative star owner", {star + 40 * 3 + 20, -1}, {-1, 0}, 0},
        {"production", {star + 40 * 4 + 28, 14}, {star + 40 * 4 + 32, 14}, 0},
        {"production below 3", {star + 40 * 4 + 28, 2}, {star + 40 * 4 + 32, 2}, 0},
        {"base production differs", {star + 40 * 4 + 28, 3}, {star + 40 * 4 + 32, 4}, 0},
        {"star x far away", {star + 40 * 6 + 12, 0x4e800000}, {-1, 0}, 0}, // 2^30 as a float
        {"star y not a number", {star + 40 * 6 + 16, 0x7fc00000}, {-1, 0}, 0},
        {"fleet_high", {fleet_high_at, 12000}, {-1, 0}, 0},
        {"fleet_high below -1", {fleet_high_at, -2}, {-1, 0}, 0},
        {"fleet owner", {fleet, 13}, {-1, 0}, 0}, // slot 0, fleet_high is 0
        {"fleet target", {fleet, 2}, {fleet + 20, 200}, 0},
        {"home_star", {empire + 120 * 4, 200}, {-1, 0}, 0},
        {"order target", {order + 20 * 150, 200}, {-1, 0}, 0},
        {"order owner", {order + 20 * 150 + 4, -1}, {-1, 0}, 0},
        {"game_speed 0", {speed_at, 0}, {-1, 0}, 0},
        {"game_speed 41", {speed_at, 41}, {-1, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        // The sum is unsigned, so a size_change of -1 wraps round to one byte less, and +1 appends
        // a zero byte.
        bad.resize(bad.size() + c.size_change);
        for (const Poke &p : {c.first, c.second})
            if (p.offset >= 0) poke(bad, p.offset, p.value);
        write_file("game.sav", bad);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load_game_from("game.sav"));
        const std::string message = testing::internal::GetCapturedStderr();
        // rfind from position 0 matches only at the start, so the message must begin with this
        // text; the newline count below holds it to a single line.
        EXPECT_EQ(message.rfind("game.sav: rejected: ", 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        // Comparing after each case also shows a load that copied some blocks before it met the
        // bad value.
        EXPECT_EQ(world_snapshot(), before);
    }

    Bytes unterminated = good;
    // Fills the whole name of star 9, leaving no NUL in its 12 bytes.
    std::memset(unterminated.data() + 40 * 9, 'a', 12);
    write_file("game.sav", unterminated);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_game_from("game.sav"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(world_snapshot(), before);
}

TEST_F(SaveFileTest, OddButSoundValuesStillLoad) {
    save_game();
    Bytes odd = read_file("game.sav");
    const long empire = save_offset("empires");
    poke(odd, empire + 4, -50);                     // negative star_tally
    poke(odd, empire + 120 + 16 + 4 * 3, -9999);    // negative grievance
    poke(odd, 36, -5);                              // negative ships at star 0
    poke(odd, save_offset("fleet_high"), -1);       // empty fleet table
    poke(odd, save_offset("fleets") + 32 * 20, 77); // slot above fleet_high is never read
    write_file("game.sav", odd);
    EXPECT_TRUE(load_game_from("game.sav"));
    EXPECT_EQ(fleet_high, -1);
    EXPECT_EQ(stars[0].ships, -5);
}

TEST_F(SaveFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    save_game();
    const Bytes old_file = read_file("game.sav");
    stars[0].ships = 12345;
    // A directory under the temporary file's name makes the save fail even for root, whom folder
    // permissions would not stop.
    fs::create_directory("game.sav.tmp"); // the temporary file cannot be created
    testing::internal::CaptureStderr();
    save_game();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("game.sav: cannot save: ", 0), 0u) << message;
    EXPECT_EQ(read_file("game.sav"), old_file);
    // With the obstacle gone the same save must succeed, which shows that the failure left nothing
    // behind to block later ones.
    fs::remove("game.sav.tmp");

    save_game();
    // The file now differs because star 0 holds 12345 ships.
    EXPECT_NE(read_file("game.sav"), old_file);
    EXPECT_FALSE(fs::exists("game.sav.tmp"));
}
