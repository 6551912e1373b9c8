// Today's galaxy: one a day, the same for everyone and on every device, and
// its result, which a replay of the whole match proves.
//
// The day's galaxy is a new game made from a world as the program starts,
// on the reference display, seeded with the day's first second (UTC): the
// rules are the player's own, only the seed is chosen for them.
//
// A result travels in a link to the replay (game/replay_link.h) as the part
// "d=DATE_OUTCOME_M:SS_STARS", e.g. "d=2026-12-18_victory_41:12_37": the
// day, "victory" or "defeat", the match's time from its start to its end and
// the stars the player held at the end.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int64_t SECONDS_PER_DAY = 86400;

// Days since 1970-01-01, that day 0.
int32_t today_utc();
// "YYYY-MM-DD" (years 1970 to 9999) of LENGTH characters; false for any
// other text or a day the calendar lacks.
bool read_daily_date(const char *text, size_t length, int32_t *day);
int format_daily_date(char *out, int size, int32_t day); // returns what snprintf returns

// The world replaced by DAY's galaxy, paused at its start as any new game;
// the display metrics stay as they were, for the display at hand to show it.
void new_daily_game(int32_t day);

struct DailyResult {
    int32_t day;
    bool victory;     // else the player's defeat
    uint64_t seconds; // of play, from the new game to the end
    int32_t stars_held;
};
// The result of the world as it stands when its match has ended (the player
// alone stands, or no longer stands), its play counted from a new game's
// first tick; false while it goes on.
bool daily_result_now(int32_t day, DailyResult *result);
// The player's words: "2026-12-18: victory in 41:12, 37 stars held".
int format_result_line(char *out, int size, const DailyResult &result);
// What a check that passed found: "Checked: victory in 41:12".
int format_checked_line(char *out, int size, const DailyResult &result);
// The link's part, from its "&d=".
int format_result_part(char *out, int size, const DailyResult &result);
// The result a link's fragment carries. none: it carries none (an ordinary
// replay); damaged: its d= part is not one format_result_part writes.
enum class ResultPart { none, read, damaged };
ResultPart read_result_part(const char *link, DailyResult *result);

// The replay opened last checked against the result it is said to prove:
// its starting world is the day's galaxy made again, played through it leads
// to the save it was written beside, and the result of the world there is the
// one claimed. The world is left at the replay's end. On failure, why says in
// the player's words which check failed.
bool check_daily_replay(const DailyResult &claimed, char *why, int why_size);
