// Today's galaxy: its dates, the same galaxy whatever came before, the result
// a link carries, and the check that a replay proves that result.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/daily.h"
#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"
#include "game/state.h"
#include "tests/save_files.h"

namespace {

// Follows a dated galaxy from its calendar date to the proof of a claimed result. A date is a
// count of days from 1970-01-01, and that number picks the galaxy; the tests compare galaxies by
// their save image. For the proof, one helper plays the day under the autopilot, writes the replay
// and reads it back as raw bytes, and a second opens those bytes again and holds them against a
// claim. The world, the generator and the opened replay are global, so a replay must be open
// before it is checked.
constexpr int32_t DAY = 20805; // 2026-12-18

TEST(Daily, DatesAreDaysOfTheCalendar) {
    struct Case {
        const char *text;
        int32_t day; // -1: refused
    };
    // Among the refused rows are a leap day in a common year, a 31st of April, months 13 and 0, a
    // day before 1970, a one-digit month, other separators and text after the date.
    const Case cases[] = {
        {"1970-01-01", 0},     {"2026-12-18", DAY},
        {"2000-02-29", 11016}, {"9999-12-31", 2932896},
        {"2026-02-29", -1},    {"2026-04-31", -1},
        {"2026-13-01", -1},    {"2026-00-10", -1},
        {"1969-12-31", -1},    {"2026-1-01", -1},
        {"2026-12-1x", -1},    {"2026/12/18", -1},
        {"2026-12-180", -1},   {"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int32_t day = -1;
        EXPECT_EQ(read_daily_date(c.text, std::strlen(c.text), &day), c.day >= 0);
        // A refused date leaves nothing to compare; an accepted one must also format back to the
        // same text, so 11016 gives 2000-02-29 again.
        if (c.day < 0) continue;
        EXPECT_EQ(day, c.day);
        char back[16];
        format_daily_date(back, (int)sizeof back, day);
        EXPECT_STREQ(back, c.text);
    }
}

std::vector<unsigned char> world_image() {
    std::vector<unsigned char> image(SAVE_FILE_SIZE);
    write_save_image(image.data());
    return image;
}

TEST(Daily, TheDaysGalaxyIsTheSameWhateverWasPlayedBeforeAndOnAnyDisplay) {
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_daily_game(DAY);
    const std::vector<unsigned char> fresh = world_image();
    // The generator is compared apart from the image: galaxies that look alike but leave it in
    // different states would drift apart once played.
    const Jkiss32 fresh_rng = rng;
    EXPECT_EQ(tick, NEW_GAME_TICK);

    // Another galaxy played a while on a phone's display first: the generator,
    // the relations and the far fleet slots all moved on.
    set_display_metrics(1280, 720);
    new_game_seeded(12345);
    for (int i = 0; i < 3000; i++)
        world_pass(false);
    // Unlike the first game, this one has no reset before it, so new_daily_game itself must clear
    // what the 3000 passes changed.
    new_daily_game(DAY);
    EXPECT_TRUE(world_image() == fresh) << "the day's galaxy depends on what came before";
    EXPECT_EQ(std::memcmp(&rng, &fresh_rng, sizeof rng), 0);
    EXPECT_EQ(session.display_width, 1280) << "the display at hand shows it";
    EXPECT_EQ(session.display_height, 720);

    new_daily_game(DAY + 1);
    EXPECT_FALSE(world_image() == fresh) << "the next day has the same galaxy";
}

TEST(Daily, ALinkCarriesItsResultAndAnythingElseInItsPlaceIsDamaged) {
    const DailyResult result{
        .day = DAY, .victory = true, .seconds = 41 * 60 + 12, .stars_held = 37};
    char text[128];
    format_result_line(text, (int)sizeof text, result);
    EXPECT_STREQ(text, "2026-12-18: victory in 41:12, 37 stars held");
    format_checked_line(text, (int)sizeof text, result);
    EXPECT_STREQ(text, "Checked: victory in 41:12");
    format_result_part(text, (int)sizeof text, result);
    EXPECT_STREQ(text, "&d=2026-12-18_victory_41:12_37");

    struct Case {
        const char *link;
        ResultPart read;
    };
    // A link without a d= part in its fragment reads as none. Once d= is there, whatever cannot be
    // read in full is damaged, even an empty value, 72 seconds or a 30th of February.
    const Case cases[] = {
        {"https://x/#r=AAAA&d=2026-12-18_victory_41:12_37", ResultPart::read},
        {"#d=2026-12-18_victory_41:12_37&r=AAAA&t=1:00", ResultPart::read},
        {"https://x/#r=AAAA", ResultPart::none},
        {"https://x/?d=2026-12-18_victory_41:12_37", ResultPart::none}, // not in the fragment
        {"#r=AAAA&d=2026-12-18_victory_41:12", ResultPart::damaged},
        {"#r=AAAA&d=2026-12-18_victory_41:12_37_", ResultPart::damaged},
        {"#r=AAAA&d=2026-12-18_won_41:12_37", ResultPart::damaged},
        {"#r=AAAA&d=2026-12-18_victory_41:72_37", ResultPart::damaged},
        {"#r=AAAA&d=2026-12-18_victory_41:12_201", ResultPart::damaged},
        {"#r=AAAA&d=2026-12-18_victory_41:12_-1", ResultPart::damaged},
        {"#r=AAAA&d=2026-02-30_victory_41:12_37", ResultPart::damaged},
        {"#r=AAAA&d=", ResultPart::damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        DailyResult read{};
        EXPECT_EQ(read_result_part(c.link, &read), c.read);
        if (c.read != ResultPart::read) continue;
        EXPECT_EQ(read.day, result.day);
        EXPECT_EQ(read.victory, result.victory);
        EXPECT_EQ(read.seconds, result.seconds);
        EXPECT_EQ(read.stars_held, result.stars_held);
    }
}

// The day's galaxy played, the player's stars under the autopilot, for at
// most TICKS or to the match's end; its replay opened.
struct PlayedDaily {
    DailyResult result; // when ended
    bool ended;
    std::vector<unsigned char> raw; // the replay, unpacked
};

// Recording starts before the first command, so the replay holds the autopilot order too. The
// result is asked for after each pass and the loop stops at the first pass that has one; while
// ended is false, result means nothing.
PlayedDaily play_daily(int64_t ticks) {
    PlayedDaily played{};
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    set_pass_inputs({.paused = 0, .retreat_allowed = 0});
    new_daily_game(DAY);
    record_new_match();
    issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1});
    for (int64_t i = 0; i < ticks && !played.ended; i++) {
        play_pass(false, false);
        played.ended = daily_result_now(DAY, &played.result);
    }
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "daily.replay";
    EXPECT_TRUE(write_replay(path.c_str()));
    ReplayInfo info;
    char why[256];
    EXPECT_TRUE(open_replay(path.c_str(), &info, why, (int)sizeof why)) << why;
    const ReplayImage image = replay_image();
    // Copied out, because the tests open further images through the same reader afterwards.
    played.raw.assign(image.data, image.data + image.size);
    return played;
}

// The replay opened again from RAW, changed by CHANGE, and checked against
// CLAIMED: passed, or refused with WHY_PART in its reason.
testing::AssertionResult checks(const std::vector<unsigned char> &raw, const DailyResult &claimed,
                                const char *why_part,
                                void (*change)(std::vector<unsigned char> &) = nullptr) {
    // The change is made to a copy, so one played replay serves several checks.
    std::vector<unsigned char> image = raw;
    if (change) change(image);
    ReplayInfo info;
    char why[512];
    // An image that does not open fails the test even where a refusal is expected: the refusal has
    // to come from check_daily_replay.
    if (!open_replay_image(image.data(), image.size(), &info, why, (int)sizeof why))
        return testing::AssertionFailure() << "not opened: " << why;
    const bool checked = check_daily_replay(claimed, why, (int)sizeof why);
    // A null why_part means the claim must pass; otherwise it must be refused, and with the
    // expected words in the reason.
    if (checked != (why_part == nullptr))
        return testing::AssertionFailure() << (checked ? "checked" : why);
    if (why_part && !std::strstr(why, why_part))
        return testing::AssertionFailure() << "refused for another reason: " << why;
    return testing::AssertionSuccess();
}

TEST(DailyCheck, AWholeMatchProvesItsResultAndNoOther) {
    // 2026-12-18's galaxy ends in 134 minutes under the autopilot.
    const PlayedDaily played = play_daily(600000);
    ASSERT_TRUE(played.ended);
    EXPECT_TRUE(checks(played.raw, played.result, nullptr));
    DailyResult edited = played.result;
    // One star more must be enough to refuse the claim, though day, outcome and time still agree.
    edited.stars_held += 1;
    EXPECT_TRUE(checks(played.raw, edited, "its result line says"));
}

// 600 ticks stop short of the match's end, so one replay can show three refusals: wrong starting
// galaxy, wrong final save, unfinished match.
TEST(DailyCheck, AReplayFromAnotherGalaxyOrNotToItsSaveOrItsEndProvesNothing) {
    const PlayedDaily played = play_daily(600);
    ASSERT_FALSE(played.ended);
    const DailyResult claimed{.day = DAY, .victory = true, .seconds = 10, .stars_held = 1};
    DailyResult other_day = claimed;
    other_day.day += 1;
    EXPECT_TRUE(checks(played.raw, other_day, "does not start from 2026-12-19's galaxy"));
    // The CRC of the save it claims to end on is the replay's last four bytes.
    EXPECT_TRUE(checks(played.raw, claimed, "does not lead to the save",
                       [](std::vector<unsigned char> &image) { image.back() ^= 1; }));
    EXPECT_TRUE(checks(played.raw, claimed, "its match had not ended"));
}

} // namespace
