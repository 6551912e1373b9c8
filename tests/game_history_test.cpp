// The match's story: thinning a full reserve, and the file beside the save
// with the faults it may have, none of which touches the save or the world.
#include <cstring>
#include <filesystem>
#include <string>

#include "game/history.h"
#include "tests/save_files.h"
#include "tests/world_fixture.h"

namespace {

namespace fs = std::filesystem;

class HistoryTest : public FreshWorld {
  protected:
    InTempFolder here;
    void SetUp() override {
        FreshWorld::SetUp();
        new_game();
        history_start();
    }

    // Plays on; every pass the history sees, as the main loop runs it.
    void play(int passes) {
        for (int k = 0; k < passes; k++) {
            world_pass(retreat_allowed);
            history_update();
        }
    }
    static uint64_t first_tick() { return history.samples[0].tick; }
    static uint64_t last_tick() { return history.samples[history.header.count - 1].tick; }
};

TEST_F(HistoryTest, ThinningKeepsTheFirstAndLastSamplesAndDoublesTheInterval) {
    const uint64_t start = tick;
    // Only the clock moves: the sampling is a function of the ticks alone.
    for (int k = 0; k < 3 * HISTORY_RESERVE; k++) {
        const uint64_t latest = last_tick();
        tick += HISTORY_FIRST_INTERVAL;
        history_update();
        const int n = history.header.count;
        ASSERT_TRUE(last_tick() == latest ||
                    (last_tick() == tick && history.samples[n - 2].tick == latest))
            << "the latest sample went at pass " << k;
        ASSERT_EQ(first_tick(), start) << "pass " << k;
        ASSERT_LT(tick - last_tick(), history.header.interval) << "pass " << k;
        ASSERT_LE(n, HISTORY_RESERVE);
    }
    EXPECT_EQ(history.header.interval, 4 * HISTORY_FIRST_INTERVAL); // thinned twice
    for (int k = 1; k < history.header.count; k++)
        EXPECT_LT(history.samples[k - 1].tick, history.samples[k].tick);
    // Past the first kept sample, the samples stand one interval or two apart.
    for (int k = 2; k < history.header.count; k++)
        EXPECT_LE(history.samples[k].tick - history.samples[k - 1].tick,
                  4 * HISTORY_FIRST_INTERVAL);
}

TEST_F(HistoryTest, TheFileEndsWithTheWorldAtTheSaveAndComesBackWithIt) {
    play(500);
    save_game();
    EmpireTally saved[EMPIRE_SLOTS];
    tally_world(saved);
    const uint64_t saved_tick = tick;
    history_start(); // forget it all: the file alone brings it back
    load_game();
    EXPECT_EQ(last_tick(), saved_tick);
    EXPECT_EQ(first_tick(), NEW_GAME_TICK);
    EXPECT_EQ(std::memcmp(history.samples[history.header.count - 1].empires, saved, sizeof saved),
              0);
}

// Every fault of the file: the game loads its save whole and its story
// starts at the save's tick, or is cut back to it.
TEST_F(HistoryTest, FaultyFilesLeaveTheSaveAndTheWorldAlone) {
    play(300);
    save_game();
    const Bytes good = read_file(HISTORY_PATH), save = read_file("game.sav");
    const uint64_t saved_tick = tick;
    // A later save of the same match, whose history runs on past the first save.
    play(300);
    save_game();
    const Bytes later = read_file(HISTORY_PATH);
    // Another galaxy's story.
    new_game_seeded(CLOCK + 1);
    history_start();
    save_game_to("other.sav");
    history_write("other.history");
    const Bytes foreign = read_file("other.history");

    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 1;
    struct Case {
        const char *what;
        bool present;
        Bytes bytes;
        uint64_t first; // the story's first sample after the load
    };
    const Case cases[] = {
        {"missing", false, {}, saved_tick},
        {"truncated", true, Bytes(good.begin(), good.end() - 100), saved_tick},
        {"a byte damaged", true, flipped, saved_tick},
        {"empty", true, {}, saved_tick},
        {"another galaxy's", true, foreign, saved_tick},
        {"running past the save: cut back", true, later, NEW_GAME_TICK},
        {"its own", true, good, NEW_GAME_TICK},
    };
    for (const Case &c : cases) {
        write_file("game.sav", save);
        fs::remove(HISTORY_PATH);
        if (c.present) write_file(HISTORY_PATH, c.bytes);
        load_game();
        EXPECT_EQ(read_file("game.sav"), save) << c.what;
        EXPECT_EQ(tick, saved_tick) << c.what;
        EXPECT_EQ(first_tick(), c.first) << c.what;
        EXPECT_EQ(last_tick(), saved_tick) << c.what;
        for (int k = 1; k < history.header.count; k++)
            EXPECT_LT(history.samples[k - 1].tick, history.samples[k].tick) << c.what;
        // The game plays on and saves a whole story again.
        play(10);
        save_game();
        history_start();
        load_game();
        EXPECT_EQ(last_tick(), saved_tick + 10) << c.what;
        EXPECT_EQ(first_tick(), c.first) << c.what;
    }
}

} // namespace
