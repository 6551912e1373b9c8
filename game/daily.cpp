// Today's galaxy, its result, and the check that a replay proves a result.
#include "game/daily.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/history.h"
#include "game/replay.h"
#include "game/replay_format.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/state.h"

// One day number stands for both a date and the seed of a galaxy: new_daily_game builds the world
// from it, and daily_result_now reads the result of an ended match out of that world. Results
// travel as text, and read_result_part turns a link's part back into a DailyResult.
// check_daily_replay joins the two: it builds the claimed day's galaxy, plays the replay through
// and compares what it finds with the claim. Building and checking both replace what the global
// world holds.
static constexpr int FIRST_YEAR = 1970;                      // four digits bound the last
static const char *const OUTCOMES[] = {"defeat", "victory"}; // indexed by DailyResult::victory

// The proleptic Gregorian calendar's days and dates, by eras of 400 years
// (146097 days); day 0 is 1970-01-01, itself day 719468 of the era from 0000-03-01.
static int32_t days_from_date(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    year -= month <= 2;
    const int era = year / 400; // years here are never negative
    const int year_of_era = year - era * 400;
    // Five months from March on take 153 days, which the rounding spreads as 31, 30, 31, 30, 31.
    // January is month 10 here: (153 * 10 + 2) / 5 = 306 days after 1 March.
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

static void date_from_days(int32_t days, int *year, int *month, int *day) {
    const int z = days + 719468;
    const int era = z / 146097;
    const int day_of_era = z - era * 146097;
    // The leap days are taken out before dividing by 365. Day 1460, the 29th of February that ends
    // the first four years, gives (1460 - 1) / 365 = 3; without the correction it would fall in
    // year 4.
    const int year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int shifted_month = (5 * day_of_year + 2) / 153; // March is 0
    *day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    *month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    *year = year_of_era + era * 400 + (*month <= 2);
}

int32_t today_utc() {
    return (int32_t)((int64_t)std::time(nullptr) / SECONDS_PER_DAY);
}

// Reads exactly that many digits and leaves what follows to the caller, who must bound the count:
// nothing here stops an overflow. A failure leaves a partial number in *value.
static bool read_number(const char *text, int digits, int *value) {
    *value = 0;
    for (int i = 0; i < digits; i++) {
        if (text[i] < '0' || text[i] > '9') return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

bool read_daily_date(const char *text, size_t length, int32_t *day) {
    int year, month, date;
    // The length is tested first, so the fixed positions can be read from text that has no
    // terminator.
    if (length != 10 || text[4] != '-' || text[7] != '-' || !read_number(text, 4, &year) ||
        !read_number(text + 5, 2, &month) || !read_number(text + 8, 2, &date) ||
        year < FIRST_YEAR || month < 1 || month > 12 || date < 1 || date > 31)
        return false;
    // A day the month lacks (the 30th of February) comes back as another date.
    const int32_t days = days_from_date(year, month, date);
    // 2024-02-30 becomes day 19783, which reads back as 2024-03-01 and is refused.
    int back_year, back_month, back_date;
    date_from_days(days, &back_year, &back_month, &back_date);
    if (back_year != year || back_month != month || back_date != date) return false;
    *day = days;
    return true;
}

int format_daily_date(char *out, int size, int32_t day) {
    int year, month, date;
    date_from_days(day, &year, &month, &date);
    return std::snprintf(out, (size_t)size, "%04d-%02d-%02d", year, month, date);
}

void new_daily_game(int32_t day) {
    // The session is put aside because it must outlast the new world; the metrics are the
    // reference ones, not those of the player's window.
    const Session shown = session;
    world = World{};
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    // The seed is the day's first second in UTC, multiplied in 64 bits because 32 would overflow
    // from 2038 on.
    new_game_seeded((int64_t)day * SECONDS_PER_DAY);
    session = shown;
}

bool daily_result_now(int32_t day, DailyResult *result) {
    bool standing[EMPIRE_SLOTS];
    standing_now(standing);
    // The match goes on only while the player and some rival both stand. Once the player is out
    // the loop is skipped, so a defeat counts even if several rivals remain.
    for (int e = PLAYER + 1; e < EMPIRE_SLOTS && standing[PLAYER]; e++)
        if (standing[e]) return false;
    int32_t held = 0;
    for (int i = 0; i < star_count; i++)
        held += stars[i].owner == PLAYER;
    *result = {.day = day,
               .victory = standing[PLAYER],
               .seconds = (tick - NEW_GAME_TICK) / TICKS_PER_SECOND,
               .stars_held = held};
    return true;
}

int format_result_line(char *out, int size, const DailyResult &result) {
    char date[16], moment[32];
    format_daily_date(date, (int)sizeof date, result.day);
    format_moment(moment, (int)sizeof moment, result.seconds * TICKS_PER_SECOND);
    return std::snprintf(out, (size_t)size, "%s: %s in %s, %d %s held", date,
                         OUTCOMES[result.victory], moment, result.stars_held,
                         result.stars_held == 1 ? "star" : "stars");
}

int format_checked_line(char *out, int size, const DailyResult &result) {
    char moment[32];
    format_moment(moment, (int)sizeof moment, result.seconds * TICKS_PER_SECOND);
    return std::snprintf(out, (size_t)size, "Checked: %s in %s", OUTCOMES[result.victory], moment);
}

// The field order and the '_' between fields must match what read_result takes apart.
int format_result_part(char *out, int size, const DailyResult &result) {
    char date[16], moment[32];
    format_daily_date(date, (int)sizeof date, result.day);
    format_moment(moment, (int)sizeof moment, result.seconds * TICKS_PER_SECOND);
    return std::snprintf(out, (size_t)size, "&d=%s_%s_%s_%d", date, OUTCOMES[result.victory],
                         moment, result.stars_held);
}

// The LENGTH characters at TEXT up to the next '_' (or their end), and past it.
static bool take_field(const char **text, size_t *length, const char **field,
                       size_t *field_length) {
    // A text used up fails here, but an empty field between two '_' is returned with length 0 and
    // left to the caller to refuse.
    if (*length == 0) return false;
    const char *end = (const char *)std::memchr(*text, '_', *length);
    *field = *text;
    *field_length = end ? (size_t)(end - *text) : *length;
    // The '_' is skipped with its field: of the 18 characters in "2024-03-01_victory", 11 are
    // taken and 7 remain.
    const size_t taken = end ? *field_length + 1 : *length;
    *text += taken;
    *length -= taken;
    return true;
}

static bool read_result(const char *text, size_t length, DailyResult *result) {
    const char *date, *outcome, *moment;
    size_t date_length, outcome_length, moment_length;
    if (!take_field(&text, &length, &date, &date_length) ||
        !take_field(&text, &length, &outcome, &outcome_length) ||
        !take_field(&text, &length, &moment, &moment_length))
        return false;
    const char *held = text; // the rest, digits only
    const size_t held_length = length;
    // Filled aside, so *result stays as it was unless every field is good.
    DailyResult read{};
    uint64_t ticks;
    if (!read_daily_date(date, date_length, &read.day) ||
        !read_moment(moment, moment_length, &ticks) || held_length == 0 || held_length > 3 ||
        !read_number(held, (int)held_length, &read.stars_held) || read.stars_held > STAR_COUNT)
        return false;
    read.seconds = ticks / TICKS_PER_SECOND;
    for (bool victory : {false, true})
        if (outcome_length == std::strlen(OUTCOMES[victory]) &&
            std::memcmp(outcome, OUTCOMES[victory], outcome_length) == 0) {
            read.victory = victory;
            *result = read;
            return true;
        }
    return false;
}

ResultPart read_result_part(const char *link, DailyResult *result) {
    const char *fragment = std::strchr(link, '#');
    size_t length;
    // A link without this part gives none; one whose part is there but cannot be read gives
    // damaged.
    const char *part = fragment ? link_part(fragment + 1, 'd', &length) : nullptr;
    if (!part) return ResultPart::none;
    return read_result(part, length, result) ? ResultPart::read : ResultPart::damaged;
}

// The world's clock and counters as a new game leaves them, which the save
// leaves out; the passes' inputs are the interface's, not the galaxy's.
static bool same_start(const UnsavedPart &a, const UnsavedPart &b) {
    return a.star_count == b.star_count && a.ai_empire_count == b.ai_empire_count &&
           a.launch_cap == b.launch_cap && a.autopilot == b.autopilot && a.tick == b.tick &&
           a.reserved_value == b.reserved_value && a.rng.x == b.rng.x && a.rng.y == b.rng.y &&
           a.rng.z == b.rng.z && a.rng.w == b.rng.w && a.rng.c == b.rng.c;
}

// Works on the replay already loaded and leaves the world wherever the check stopped. The reason
// is written to why only when the answer is false.
bool check_daily_replay(const DailyResult &claimed, char *why, int why_size) {
    static unsigned char made[SAVE_FILE_SIZE], started[SAVE_FILE_SIZE];
    char date[16];
    format_daily_date(date, (int)sizeof date, claimed.day);
    new_daily_game(claimed.day);
    write_save_image(made);
    // Taken before the rewind replaces the world; the save image alone would miss a different
    // clock or random state.
    const UnsavedPart made_start = unsaved_part();
    replay_rewind();
    write_save_image(started);
    if (std::memcmp(made, started, SAVE_FILE_SIZE) != 0 ||
        !same_start(made_start, unsaved_part())) {
        std::snprintf(why, (size_t)why_size, "its replay does not start from %s's galaxy", date);
        return false;
    }
    while (replay_step()) {
    }
    // Asked only after the last step, when the world stands where the replay ends.
    if (!replay_leads_to_its_save()) {
        std::snprintf(why, (size_t)why_size,
                      "its replay does not lead to the save it was written beside");
        return false;
    }
    DailyResult found;
    if (!daily_result_now(claimed.day, &found)) {
        std::snprintf(why, (size_t)why_size, "its match had not ended where its replay ends");
        return false;
    }
    // The day needs no comparing: found was given the claimed one, and the start was already
    // matched against that day's galaxy.
    if (found.victory != claimed.victory || found.seconds != claimed.seconds ||
        found.stars_held != claimed.stars_held) {
        char claimed_line[96], found_line[96];
        format_result_line(claimed_line, (int)sizeof claimed_line, claimed);
        format_result_line(found_line, (int)sizeof found_line, found);
        std::snprintf(why, (size_t)why_size,
                      "its result line says \"%s\", but its replay ends \"%s\"", claimed_line,
                      found_line);
        return false;
    }
    return true;
}
