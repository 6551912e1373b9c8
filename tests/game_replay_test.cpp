// Replays: a match played through the commands, saved and loaded on the way,
// replays to its save; damaged replay files are refused and never touch the save.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/commands.h"
#include "game/history.h"
#include "game/replay.h"
#include "game/replay_format.h"
#include "game/replay_link.h"
#include "tests/replay_check.h"
#include "tests/save_files.h"
#include "tests/world_fixture.h"

namespace {

namespace fs = std::filesystem;

class ReplayTest : public FreshWorld {
  protected:
    TempFolder temp;
    fs::path previous = fs::current_path();
    bool paused = false, retreat = true;
    void SetUp() override {
        FreshWorld::SetUp();
        fs::current_path(temp.path); // S and L use game.sav here
        set_pass_inputs({});
        new_game();
        record_new_match();
    }
    void TearDown() override { fs::current_path(previous); }
    void passes(int n) {
        for (int i = 0; i < n; i++)
            play_pass(paused, retreat);
    }
    int player_star() {
        for (int i = 0; i < STAR_COUNT; i++)
            if (stars[i].owner == 1) return i;
        return 0;
    }
    // A match of 40000 ticks, its speed changed every 5000, opened for playing.
    void open_long_match(ReplayInfo *info) {
        issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1});
        for (int i = 0; i < 8; i++) {
            passes(5000);
            issue_command({.kind = COMMAND_SPEED, .values = {1 + i}});
        }
        save_game();
        char why[512];
        ASSERT_TRUE(open_replay("game.replay", info, why, (int)sizeof why)) << why;
    }
    // A match of every kind of command, saved, loaded back to an older save and saved again.
    void play_match() {
        const int home = player_star(), other = (home + 1) % STAR_COUNT;
        issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1});
        passes(2000);
        issue_command(
            {.kind = COMMAND_SEND, .source = home, .target = other, .amount = 7.5f, .flag = 0});
        issue_command(
            {.kind = COMMAND_STORE_ORDER, .source = home, .target = other, .values = {40, 10, 3}});
        paused = true;
        passes(30);
        issue_command({.kind = COMMAND_SPEED, .values = {7}});
        issue_command({.kind = COMMAND_INSTANT_BOX, .flag = 1});
        paused = false;
        retreat = false;
        passes(1500);
        save_game();
        issue_command({.kind = COMMAND_REASSIGN_ORDERS, .source = other, .target = home});
        issue_command({.kind = COMMAND_INSTANT_BAR, .flag = 1});
        passes(900);
        load_game(); // back to the save before
        issue_command({.kind = COMMAND_CANCEL_ORDER, .source = home});
        retreat = true;
        passes(1200);
        issue_command({.kind = COMMAND_STOP_ALL_ORDERS});
        issue_command({.kind = COMMAND_AUTOPILOT, .flag = 0});
        passes(300);
        save_game();
    }
};

TEST_F(ReplayTest, AMatchThroughEveryCommandSaveAndLoadReplaysToItsSave) {
    play_match();
    EXPECT_TRUE(replay_ends_on_save("game.replay", "game.sav"));
}

// A program started afresh continues the recording beside the save it loads.
TEST_F(ReplayTest, ALoadAtStartContinuesTheRecording) {
    play_match();
    new_game_seeded(CLOCK + 1); // another program's own first galaxy
    record_new_match();
    load_game();
    passes(500);
    save_game();
    EXPECT_TRUE(replay_ends_on_save("game.replay", "game.sav"));
}

Bytes unpacked(const Bytes &packed) {
    unsigned char *raw = nullptr;
    size_t size = 0, capacity = 0;
    EXPECT_TRUE(gzip_unpack(packed.data(), packed.size(), &raw, &size, &capacity, 1u << 28));
    Bytes out(raw, raw + size);
    std::free(raw);
    return out;
}

Bytes packed(const Bytes &raw) {
    unsigned char *out = nullptr;
    size_t size = 0;
    EXPECT_TRUE(gzip_pack(raw.data(), raw.size(), &out, &size));
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

Bytes truncated(const Bytes &file) {
    return Bytes(file.begin(), file.begin() + (long)file.size() / 2);
}

Bytes bit_flipped(const Bytes &file) {
    Bytes out = file;
    out[out.size() / 2] ^= 0x10;
    return out;
}

// The same replay as recorded under rules whose signature differs in one digit.
Bytes other_rules(const Bytes &file) {
    Bytes raw = unpacked(file);
    const size_t at = std::string((const char *)raw.data(), raw.size()).find(RULES_SIGNATURE);
    raw[at + std::strlen("signature ")] ^= 1;
    return packed(raw);
}

// The same replay under another format: the version word follows the magic
// and the NUL that ends it.
Bytes with_version(const Bytes &file, uint32_t version) {
    Bytes raw = unpacked(file);
    const auto at = std::find(raw.begin(), raw.end(), 0) + 1;
    std::memcpy(&*at, &version, sizeof version);
    return packed(raw);
}

Bytes newer_format(const Bytes &file) {
    return with_version(file, REPLAY_VERSION + 1);
}

Bytes emptied(const Bytes &) {
    return {};
}

Bytes not_gzip(const Bytes &file) {
    return unpacked(file);
}

// A command the interface never issues, in an otherwise whole file: a speed of 0.
Bytes impossible_command(const Bytes &file) {
    Bytes raw = unpacked(file);
    // The match's first entry is autopilot at the start tick: 0 ticks since, its kind, 0, 0, 0, 1.
    const unsigned char autopilot_on[] = {0, COMMAND_AUTOPILOT, 0, 0, 0, 2, 0, 0, 0};
    auto at = std::search(raw.begin() + SAVE_FILE_SIZE, raw.end(), std::begin(autopilot_on),
                          std::end(autopilot_on));
    EXPECT_NE(at, raw.end());
    at[1] = COMMAND_SPEED;
    at[5] = 0;
    return packed(raw);
}

struct FileFault {
    const char *name;
    Bytes (*damage)(const Bytes &);
    const char *reason;
    LinkOpen as_link; // the file's bytes in a link
};

const FileFault FAULTS[] = {
    {"truncated", truncated, "damaged or cut short", LinkOpen::damaged},
    {"bit flip", bit_flipped, "damaged or cut short", LinkOpen::damaged},
    {"other rules", other_rules, "recorded with other rules", LinkOpen::foreign},
    {"empty", emptied, "empty", LinkOpen::damaged},
    {"not gzip", not_gzip, "damaged or cut short", LinkOpen::damaged},
    {"impossible command", impossible_command, "damaged command", LinkOpen::damaged},
    {"newer format", newer_format, "replay format", LinkOpen::foreign},
};

// Refused with its reason; a load beside it keeps the save's world, says so once
// on stderr, and records afresh from the save, so the next save's replay leads to it.
TEST_F(ReplayTest, DamagedFilesAreRefusedAndNeverTouchTheSave) {
    play_match();
    const Bytes good = read_file("game.replay"), save = read_file("game.sav");
    for (const FileFault &fault : FAULTS) {
        SCOPED_TRACE(fault.name);
        write_file("game.replay", fault.damage(good));
        ReplayInfo info;
        char why[512] = "";
        EXPECT_FALSE(open_replay("game.replay", &info, why, (int)sizeof why));
        EXPECT_NE(std::strstr(why, fault.reason), nullptr) << why;
        testing::internal::CaptureStderr();
        load_game();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("recording afresh from the save"), std::string::npos) << said;
        EXPECT_EQ(read_file("game.sav"), save);
        Bytes world(SAVE_FILE_SIZE);
        write_save_image(world.data());
        EXPECT_EQ(world, save);
        passes(100);
        save_game();
        EXPECT_TRUE(replay_ends_on_save("game.replay", "game.sav"));
        write_file("game.sav", save);
    }
}

// The refusal names both rules signatures.
TEST_F(ReplayTest, OtherRulesAreNamed) {
    play_match();
    write_file("game.replay", other_rules(read_file("game.replay")));
    ReplayInfo info;
    char why[512];
    ASSERT_FALSE(open_replay("game.replay", &info, why, (int)sizeof why));
    EXPECT_NE(std::strstr(why, RULES_SIGNATURE), nullptr) << why;
}

// The link for "starhold --link": the file's replay gzipped afresh, which
// plays to the save from the link's moment.
TEST_F(ReplayTest, AReplayFilesLinkPlaysToItsSave) {
    play_match();
    constexpr char ADDRESS[] = "https://example.org/starhold/";
    char why[512] = "";
    char *made = replay_link_of_file("game.replay", ADDRESS, why, (int)sizeof why);
    ASSERT_NE(made, nullptr) << why;
    const std::string link = std::string(made) + "&t=0:30";
    std::free(made);
    EXPECT_EQ(link.rfind(std::string(ADDRESS) + "#r=", 0), 0u) << link.substr(0, 60);
    ReplayInfo info;
    uint64_t moment = 0;
    ASSERT_EQ(open_replay_link(link.c_str(), &info, &moment, why, (int)sizeof why),
              LinkOpen::opened)
        << why;
    EXPECT_EQ(moment, 30u * TICKS_PER_SECOND);
    const ReplayImage raw = replay_image();
    EXPECT_EQ(Bytes(raw.data, raw.data + raw.size), unpacked(read_file("game.replay")));
    const Bytes save = read_file("game.sav");
    EXPECT_TRUE(replay_play_through());
    Bytes world(SAVE_FILE_SIZE);
    write_save_image(world.data());
    EXPECT_EQ(world, save);
}

// A damaged file gives no link, saying why as when it is watched; its bytes in
// a link are refused as damaged, or as another version's with the file's
// reason, and a link's replay never unpacks past its limit.
TEST_F(ReplayTest, ALinkIsRefusedAsItsFileIs) {
    play_match();
    const Bytes good = read_file("game.replay");
    for (const FileFault &fault : FAULTS) {
        SCOPED_TRACE(fault.name);
        const Bytes bad = fault.damage(good);
        write_file("bad.starhold-replay", bad);
        char why[512] = "";
        EXPECT_EQ(replay_link_of_file("bad.starhold-replay", "https://example.org/", why,
                                      (int)sizeof why),
                  nullptr);
        EXPECT_NE(std::strstr(why, fault.reason), nullptr) << why;
        char *fragment = replay_link_fragment(bad.data(), bad.size(), 0);
        ReplayInfo info;
        uint64_t moment;
        EXPECT_EQ(open_replay_link(fragment, &info, &moment, why, (int)sizeof why), fault.as_link);
        if (fault.as_link == LinkOpen::foreign) {
            EXPECT_NE(std::strstr(why, fault.reason), nullptr) << why;
        }
        std::free(fragment);
    }
    const Bytes bomb = packed(Bytes(LINK_RAW_LIMIT + 1, 0));
    char *fragment = replay_link_fragment(bomb.data(), bomb.size(), 0);
    ReplayInfo info;
    uint64_t moment;
    char why[512] = "";
    EXPECT_EQ(open_replay_link(fragment, &info, &moment, why, (int)sizeof why), LinkOpen::damaged);
    EXPECT_NE(std::strstr(why, "unpacks to more than"), nullptr) << why;
    std::free(fragment);
}

// A format other than this program's, older or newer, is refused, and the
// reason names the file's format and the one this program reads.
TEST_F(ReplayTest, AnotherFormatIsRefusedAndNamed) {
    play_match();
    const Bytes good = read_file("game.replay");
    for (const uint32_t version : {REPLAY_VERSION - 1, REPLAY_VERSION + 1, UINT32_MAX}) {
        SCOPED_TRACE(testing::Message() << "format " << version);
        write_file("game.replay", with_version(good, version));
        ReplayInfo info;
        char why[512] = "";
        EXPECT_FALSE(open_replay("game.replay", &info, why, (int)sizeof why));
        const std::string reason = why;
        EXPECT_NE(reason.find("format " + std::to_string(version)), std::string::npos) << why;
        EXPECT_NE(reason.find("reads " + std::to_string(REPLAY_VERSION)), std::string::npos) << why;
    }
}

} // namespace

namespace {

struct WorldNow {
    Bytes image = Bytes(SAVE_FILE_SIZE);
    uint64_t tick;
    Jkiss32 rng;
    int32_t autopilot, launch_cap;
    PassInputs inputs;
    bool operator==(const WorldNow &o) const {
        return image == o.image && tick == o.tick && std::memcmp(&rng, &o.rng, sizeof rng) == 0 &&
               autopilot == o.autopilot && launch_cap == o.launch_cap &&
               inputs.paused == o.inputs.paused &&
               inputs.retreat_allowed == o.inputs.retreat_allowed;
    }
};

WorldNow world_now() {
    WorldNow now;
    write_save_image(now.image.data());
    now.tick = tick;
    now.rng = rng;
    now.autopilot = autopilot;
    now.launch_cap = launch_cap;
    now.inputs = pass_inputs();
    return now;
}

// Seeks forward, back past checkpoints, back before the first, and forward
// again each land on the world that playing straight from the start reaches.
TEST_F(ReplayTest, SeekingLandsWhereStraightPlayDoes) {
    ReplayInfo info;
    ASSERT_NO_FATAL_FAILURE(open_long_match(&info));
    const uint64_t start = info.start_tick;
    const uint64_t stops[] = {start + 27000, start + 23456, start + 3, start + 39999,
                              start + 18000, start + 36001, start};
    for (uint64_t to : stops) {
        SCOPED_TRACE(to - start);
        replay_seek(to);
        const WorldNow sought = world_now();
        EXPECT_EQ(tick, to);
        replay_rewind();
        replay_play_to(to);
        EXPECT_TRUE(world_now() == sought);
        replay_seek(start + 40000); // back to the end for the next seek
    }
    EXPECT_GT(checkpoint_bytes(), 0u);
}

// Right after opening, with the checkpoints laid only in part, seeks forward
// past them and back before them land where straight play does, and laying
// more between the seeks leaves the world watched as it was.
TEST_F(ReplayTest, SeekingWhileTheCheckpointsAreLaidLandsWhereStraightPlayDoes) {
    ReplayInfo info;
    ASSERT_NO_FATAL_FAILURE(open_long_match(&info));
    const uint64_t start = info.start_tick;
    replay_rewind(); // as the viewer opens
    const struct {
        uint64_t laid, to; // ticks laid before the seek, the tick sought
    } steps[] = {
        {1200, 10000}, // forward past what is laid
        {0, 5000},     // back, to the start's checkpoint
        {1200, 23456}, // forward past what is laid again
        {0, 19000},    // back to the checkpoint that seek laid
        {1200, 21000}, // forward, the world nearer than any checkpoint
        {40000, 3},    // back, every checkpoint laid
        {0, 40000},    // the end
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.to);
        const WorldNow before = world_now();
        replay_lay_checkpoints(step.laid);
        EXPECT_TRUE(world_now() == before);
        replay_seek(start + step.to);
        const WorldNow sought = world_now();
        replay_rewind();
        replay_play_to(start + step.to);
        EXPECT_TRUE(world_now() == sought);
    }
}

// The story sampled while the checkpoints are laid holds the world's tallies
// at its samples' ticks, to the end; the match's own story is left alone.
TEST_F(ReplayTest, TheReplaysStoryIsTheWorldAtItsSamples) {
    play_match();
    history_start();
    const HistoryHeader header = history.header;
    const uint32_t stories = history.story;
    ReplayInfo info;
    char why[512];
    ASSERT_TRUE(open_replay("game.replay", &info, why, (int)sizeof why)) << why;
    replay_rewind();
    while (replay_lay_checkpoints(1000)) {
    }
    const History &story = *replay_story();
    EXPECT_EQ(story.samples[story.header.count - 1].tick, info.end_tick);
    replay_rewind();
    for (int k = 0; k < story.header.count; k++) {
        replay_play_to(story.samples[k].tick);
        EmpireTally now[EMPIRE_SLOTS];
        tally_world(now);
        EXPECT_EQ(std::memcmp(now, story.samples[k].empires, sizeof now), 0) << "at " << tick;
    }
    EXPECT_EQ(std::memcmp(&history.header, &header, sizeof header), 0);
    EXPECT_EQ(history.story, stories);
}

// The same replay, its end naming another save.
Bytes other_end(const Bytes &file) {
    Bytes raw = unpacked(file);
    raw[raw.size() - 1] ^= 1; // the end's checksum
    return packed(raw);
}

// A refused save comes back from the replay beside it when that replay leads
// to it; otherwise both move aside, where no later save overwrites them, and
// the world stays as it was.
TEST_F(ReplayTest, ARefusedSaveIsRebuiltFromItsReplayOrKeptAside) {
    struct Case {
        const char *name;
        Bytes (*replay)(const Bytes &whole); // what lies beside the save
        LoadOutcome outcome;
    };
    const Case cases[] = {
        {"whole replay", [](const Bytes &whole) { return whole; }, LoadOutcome::rebuilt},
        {"cut replay", truncated, LoadOutcome::kept_aside},
        {"a replay ending elsewhere", [](const Bytes &whole) { return other_end(whole); },
         LoadOutcome::kept_aside},
        {"no replay", nullptr, LoadOutcome::kept_aside},
    };
    issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1});
    passes(5000);
    save_game();
    const Bytes whole_save = read_file("game.sav"), whole_replay = read_file("game.replay");
    const uint64_t saved_tick = tick;
    int kept_asides = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        new_game_seeded(CLOCK + 1); // the galaxy the program began with
        record_new_match();
        unsigned char before[SAVE_FILE_SIZE];
        write_save_image(before);
        const Bytes cut_save(whole_save.begin(), whole_save.begin() + 100000);
        write_file("game.sav", cut_save);
        fs::remove("game.replay");
        if (c.replay) write_file("game.replay", c.replay(whole_replay));

        const LoadReport report = load_game();
        ASSERT_EQ(report.outcome, c.outcome);
        unsigned char after[SAVE_FILE_SIZE];
        write_save_image(after);
        if (c.outcome == LoadOutcome::rebuilt) {
            EXPECT_EQ(tick, saved_tick);
            EXPECT_EQ(read_file("game.sav"), whole_save);
            passes(100); // the recording goes on from the match's start
            save_game();
            EXPECT_TRUE(replay_ends_on_save("game.replay", "game.sav"));
            continue;
        }
        kept_asides += 1;
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << "the world changed";
        const std::string n = std::to_string(kept_asides);
        EXPECT_STREQ(report.save_aside, ("game-refused-" + n + ".sav").c_str());
        EXPECT_EQ(read_file(report.save_aside), cut_save);
        EXPECT_FALSE(fs::exists("game.sav"));
        if (c.replay) {
            EXPECT_STREQ(report.replay_aside, ("game-refused-" + n + ".replay").c_str());
            EXPECT_EQ(read_file(report.replay_aside), c.replay(whole_replay));
            EXPECT_FALSE(fs::exists("game.replay"));
        } else {
            EXPECT_STREQ(report.replay_aside, "");
        }
    }
}

TEST_F(ReplayTest, ALoadSaysWhatItFound) {
    EXPECT_EQ(load_game().outcome, LoadOutcome::no_save);
    passes(500);
    save_game();
    EXPECT_EQ(load_game().outcome, LoadOutcome::loaded);
    const Bytes replay = read_file("game.replay");
    passes(500);
    save_game();
    write_file("game.replay", replay); // leads to the save before
    EXPECT_EQ(load_game().outcome, LoadOutcome::replay_afresh);
}

} // namespace
