// starhold-sim: plays the rules without a display, for tests, benchmarks and
// tuning the computer empires.
#include <allegro5/allegro.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/commands.h"
#include "game/daily.h"
#include "game/history.h"
#include "game/replay.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/save_layout.h"
#include "game/state.h"
#include "tools/rule_queries.h"
#include "tools/save_dump.h"
#include "tools/signature.h"

// Runs one task per command line. main first matches the tasks with a fixed shape, such as --dump
// and --query, and sends everything else through parse_options into an Options. A replay then goes
// to play_replay; otherwise main makes a game, optionally loads a save over it, plays it pass by
// pass and writes the files asked for. All of this works on the game's one global world, so the
// order of the steps matters. For a game or a replay, the exit status is 1 when starting up or
// writing fails, 2 when the input is refused and 3 when a replay ends in a different world.
static const char USAGE[] =
    "usage: starhold-sim --clock S|--daily DATE [--display WxH] [--load FILE] [--autopilot] "
    "[--retreat] [--ticks N] [--until-end] --save FILE [--summary]\n"
    "                    [--history CSV] [--history-file FILE] [--record FILE]\n"
    "         --daily: that day's galaxy (YYYY-MM-DD), as starhold --daily makes it;\n"
    "         --until-end: stops when the match ends, within N ticks, and with --daily\n"
    "         prints its result line and its link's part \"&d=...\";\n"
    "         --history: the match's story as CSV; --history-file: as the game keeps it;\n"
    "         --record: the match's replay, as the game keeps it beside its save\n"
    "       starhold-sim --replay FILE|LINK [--at TICK] --save FILE [--summary]\n"
    "         the replay (a file, or a link with #r=) played to its end (or to\n"
    "         TICK) and the world there saved; a link's daily result (d=) is\n"
    "         checked first\n"
    "       starhold-sim --signature\n"
    "       starhold-sim --dump FILE                     the save as JSON, every field by name\n"
    "       starhold-sim --set FILE WORD N               a saved word changed in place\n"
    "       starhold-sim --query palette                 \"index r g b\" per empire index\n"
    "       starhold-sim --query panel-colour            \"r g b\" of the panels and tooltip\n"
    "       starhold-sim --query constant NAME           a number the game uses, e.g. "
    "NEW_GAME_TICK\n"
    "       starhold-sim --query distances FILE STAR     \"index distance\" from STAR\n"
    "       starhold-sim --query in-range FILE           stars a left click finds in range\n"
    "       starhold-sim --query story-end FILE          the tick of a game.history's last sample\n"
    "       starhold-sim --query pick-point FILE STAR W H\n"
    "                    \"x y\" nearest STAR's centre that picks it, on a WxH display\n"
    "       starhold-sim --help | --version\n";

// The usage, and the saved words --set takes, as the save's layout names them.
static void print_usage(std::FILE *out) {
    std::fputs(USAGE, out);
    std::fputs("       WORD is one of:", out);
    // set_save_word accepts exactly the blocks marked as words, so this list and the option agree
    // without being edited when a word is added.
    for (const SaveBlock &block : SAVE_BLOCKS)
        if (block.word) std::fprintf(out, " %s", block.name);
    std::fputc('\n', out);
}

// One command line's choices. The pointers refer to argv and own nothing; null means the option
// was not given.
struct Options {
    int64_t clock = 0;
    // A separate flag because every 64-bit value is a valid clock, 0 and negative ones included,
    // which leaves none to mean "not given".
    bool has_clock = false;
    bool daily = false;
    int32_t day = 0;        // with daily
    bool until_end = false; // the ticks stop at the match's end
    int width = REFERENCE_WIDTH, height = REFERENCE_HEIGHT;
    const char *load = nullptr;
    bool autopilot = false;
    bool retreat = false;
    // With the default of 0 no pass is played, and the world is saved as it was made or loaded.
    int64_t ticks = 0;
    const char *save = nullptr;
    bool summary = false;
    const char *history = nullptr;      // the match's story as CSV, sampled as the game samples it
    const char *history_file = nullptr; // the same story as the game keeps it beside its save
    const char *replay = nullptr;
    const char *record = nullptr; // the replay of the game played
    int64_t at = -1;              // the tick a replay stops at, -1 for its end
};

static bool parse_integer(const char *text, int64_t low, int64_t high, int64_t *out) {
    char *end = nullptr;
    // strtoll sets errno only on failure, so it must be cleared first. For --clock the limits are
    // the whole 64-bit range, so errno alone tells 9223372036854775808, which strtoll turns into
    // INT64_MAX, from that limit itself.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // end == text catches empty text and text without digits; *end catches anything left over, as
    // in "12x". On failure *out keeps its old value.
    if (errno || end == text || *end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

static bool parse_display(const char *text, int *width, int *height) {
    const char *x = std::strchr(text, 'x');
    if (!x) return false;
    char part[32];
    const size_t length = (size_t)(x - text);
    // Refuses a missing width, as in "x768", and one that would leave no room for the terminator.
    if (length == 0 || length >= sizeof part) return false;
    // The width needs a copy of its own because parse_integer refuses trailing characters.
    // "1366x768" becomes "1366" in part, while the height "768" is read in place after the x.
    std::memcpy(part, text, length);
    part[length] = '\0';
    int64_t w, h;
    // Both sides are checked before either is stored, so a bad height does not leave a new width
    // behind.
    if (!parse_integer(part, 64, 16384, &w) || !parse_integer(x + 1, 64, 16384, &h)) return false;
    *width = (int)w;
    *height = (int)h;
    return true;
}

// Each option that takes a value consumes it with ++i, so the loop never sees the value as an
// option. A repeated option keeps its last value. False means the usage should be shown.
static bool parse_options(int argc, char **argv, Options *options) {
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        // An option that needs a value but comes last matches none of its branches and ends in the
        // final else, like an unknown word.
        const bool has_value = i + 1 < argc;
        if (std::strcmp(arg, "--clock") == 0 && has_value) {
            if (!parse_integer(argv[++i], INT64_MIN, INT64_MAX, &options->clock)) return false;
            options->has_clock = true;
        } else if (std::strcmp(arg, "--daily") == 0 && has_value) {
            const char *date = argv[++i];
            if (!read_daily_date(date, std::strlen(date), &options->day)) return false;
            options->daily = true;
        } else if (std::strcmp(arg, "--until-end") == 0) {
            options->until_end = true;
        } else if (std::strcmp(arg, "--display") == 0 && has_value) {
            if (!parse_display(argv[++i], &options->width, &options->height)) return false;
        } else if (std::strcmp(arg, "--load") == 0 && has_value) {
            options->load = argv[++i];
        } else if (std::strcmp(arg, "--ticks") == 0 && has_value) {
            if (!parse_integer(argv[++i], 0, INT64_MAX, &options->ticks)) return false;
        } else if (std::strcmp(arg, "--save") == 0 && has_value) {
            options->save = argv[++i];
        } else if (std::strcmp(arg, "--history") == 0 && has_value) {
            options->history = argv[++i];
        } else if (std::strcmp(arg, "--history-file") == 0 && has_value) {
            options->history_file = argv[++i];
        } else if (std::strcmp(arg, "--replay") == 0 && has_value) {
            options->replay = argv[++i];
        } else if (std::strcmp(arg, "--record") == 0 && has_value) {
            options->record = argv[++i];
        } else if (std::strcmp(arg, "--at") == 0 && has_value) {
            if (!parse_integer(argv[++i], 0, INT64_MAX, &options->at)) return false;
        } else if (std::strcmp(arg, "--autopilot") == 0) {
            options->autopilot = true;
        } else if (std::strcmp(arg, "--retreat") == 0) {
            options->retreat = true;
        } else if (std::strcmp(arg, "--summary") == 0) {
            options->summary = true;
        } else {
            return false;
        }
    }
    // A replay brings its own game and display size, so a clock or a day beside it is a
    // contradiction. The save file is required in both modes.
    if (options->replay) return !options->has_clock && !options->daily && options->save != nullptr;
    // On two bools != is an exclusive or: exactly one of --clock and --daily must be given. An
    // --at is never negative once parsed, so at < 0 means it was not given, and it is refused
    // without --replay.
    return options->has_clock != options->daily && options->save != nullptr && options->at < 0;
}

static void print_summary() {
    // Indexed by owner, so every owner must lie in 0 to EMPIRE_SLOTS - 1. The sums are 64-bit
    // because they add up many 32-bit ship counts.
    int64_t stars_owned[EMPIRE_SLOTS] = {}, star_ships[EMPIRE_SLOTS] = {},
            fleet_ships[EMPIRE_SLOTS] = {};
    for (int i = 0; i < star_count; i++) {
        stars_owned[stars[i].owner] += 1;
        star_ships[stars[i].owner] += stars[i].ships;
    }
    // fleet_high is the last slot in use, not a count, hence the <=. It is -1 when there are no
    // fleets, and the loop then does nothing. Slots below it may be free, with owner 0.
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner != 0) fleet_ships[fleets[f].owner] += fleets[f].ships;
    // Starts at 1: neutral stars are counted under 0 but not printed.
    for (int e = 1; e < EMPIRE_SLOTS; e++)
        std::printf("empire %d: stars %" PRId64 " ships %" PRId64 " fleet_ships %" PRId64 "\n", e,
                    stars_owned[e], star_ships[e], fleet_ships[e]);
    std::printf("tick %" PRIu64 "\n", tick);
}

static int write_history(const char *path) {
    std::FILE *out = std::fopen(path, "w");
    if (out) history_write_csv(out);
    // The close flushes what is still buffered, so an error such as a full disk may show only
    // here.
    if (!out || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write: %s\n", path, std::strerror(errno));
        return 1;
    }
    return 0;
}

static void print_signature() {
    const RulesSignature sig = rules_signature();
    // The hash is padded to 16 hex digits so that it has the same width for every value.
    std::printf("signature %016" PRIx64 " saves %d ticks %" PRIu64 " battles %" PRIu64 "\n",
                sig.hash, sig.saves, sig.ticks, sig.battles);
}

// The replay from its start to its end or to the tick asked for. A replay
// played to its end must arrive at the save it was written beside.
static int play_replay(const Options &options) {
    ReplayInfo info;
    char why[512];
    uint64_t moment; // the viewer's, not the simulator's
    const bool link = names_replay_link(options.replay, nullptr);
    const char *name = link ? "the link" : options.replay;
    // The two openers report success differently, one with an enum value and the other with a
    // bool. The conditional turns both into "failed", so one message serves for files and links.
    if (link ? open_replay_link(options.replay, &info, &moment, why, (int)sizeof why) !=
                   LinkOpen::opened
             : !open_replay(options.replay, &info, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: refused: %s\n", name, why);
        return 2;
    }
    // The display comes from the replay, and a --display on the command line plays no part here.
    set_display_metrics(info.display_width, info.display_height);
    DailyResult claimed;
    // Only a link can carry a result. claimed is filled in only when the answer is
    // ResultPart::read, the one case below that uses it.
    const ResultPart result = link ? read_result_part(options.replay, &claimed) : ResultPart::none;
    switch (result) {
    case ResultPart::damaged:
        std::fprintf(stderr, "%s: refused: its result line is damaged\n", name);
        return 2;
    case ResultPart::read:
        if (!check_daily_replay(claimed, why, (int)sizeof why)) {
            std::fprintf(stderr, "%s: not checked: %s\n", name, why);
            return 2;
        }
        // why is free again once the check has passed, so it serves as the buffer for the line.
        format_checked_line(why, (int)sizeof why, claimed);
        std::printf("%s\n", why);
        break;
    case ResultPart::none:
        break;
    }
    if (options.at >= 0) {
        // Checking a daily result has already played the replay to its end, so it must go back to
        // its start before it can stop at an earlier tick.
        replay_rewind();
        // Stopping at a chosen tick compares nothing with the save written beside the replay; only
        // playing it through does.
        if (!replay_play_to((uint64_t)options.at)) {
            std::fprintf(stderr, "%s: ends at tick %" PRIu64 ", before %" PRId64 "\n", name,
                         info.end_tick, options.at);
            return 2;
        }
    } else if (result != ResultPart::read) { // a check played it to its save already
        if (!replay_play_through()) {
            std::fprintf(stderr,
                         "%s: played to its end, the world is not the one saved beside it\n", name);
            // A status of its own, because the replay could be opened but led elsewhere. Returning
            // here also means that the differing world is not saved.
            return 3;
        }
    }
    if (!save_game_to(options.save)) return 1;
    if (options.summary) print_summary();
    return 0;
}

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("starhold-sim " STARHOLD_VERSION);
        return 0;
    }
    // The tasks from here to --query leave before al_init below. The queries that need a world
    // start Allegro themselves in load_world.
    if (argc == 2 && std::strcmp(argv[1], "--signature") == 0) {
        print_signature();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return dump_save(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--set") == 0)
        return set_save_word(argv[2], argv[3], argv[4]);
    if (argc >= 3 && std::strcmp(argv[1], "--query") == 0) {
        // The program's name and --query are cut off, so the question's word is argv[0] there. A
        // result of -1 is no exit status: it asks for the usage and becomes 2.
        const int status = answer_query(argc - 2, argv + 2);
        if (status >= 0) return status;
        print_usage(stderr);
        return 2;
    }
    Options options;
    if (!parse_options(argc, argv, &options)) {
        print_usage(stderr);
        return 2;
    }
    if (!al_init()) {
        std::fputs("starhold-sim: cannot initialise Allegro\n", stderr);
        return 1;
    }
    if (options.replay) return play_replay(options);
    set_display_metrics(options.width, options.height);
    if (options.daily)
        new_daily_game(options.day);
    else
        new_game_seeded(options.clock);
    // Comes after the new game, so that the save replaces a world already set up, and before the
    // recording and the story start, so that both begin from the loaded world.
    if (options.load && !load_game_from(options.load)) return 2;
    // The game played as the interface plays it: the autopilot a command, the
    // retreat choice the passes' input.
    set_pass_inputs({.paused = 0, .retreat_allowed = options.retreat});
    // Recording starts before the autopilot command is issued, so that the command falls within
    // the recorded match.
    if (options.record) record_new_match();
    if (options.autopilot) issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1});
    // The story is followed only when asked for: it reads the whole world each pass.
    const bool story = options.history || options.history_file;
    if (story) history_start();
    DailyResult result;
    bool ended = false;
    // ended is tested before each pass, so --ticks stays the upper limit. With --ticks 0 no pass
    // is played and no result is looked for, even with --until-end.
    for (int64_t i = 0; i < options.ticks && !ended; i++) {
        play_pass(false, options.retreat);
        // Follows each pass, so the story sees the world that the pass left behind, the last one
        // before the loop ends included.
        if (story) history_update();
        // The result is asked for only with --until-end, and it is filled in when the match has
        // ended. ended therefore also guards every later use of result.
        ended = options.until_end && daily_result_now(options.day, &result);
    }
    // --until-end also works with --clock, where the loop stops just the same but there is no
    // daily result to print.
    if (ended && options.daily) {
        char line[128];
        format_result_line(line, (int)sizeof line, result);
        std::printf("%s\n", line);
        // The same buffer is used again, which works because the result line has been printed by
        // now.
        format_result_part(line, (int)sizeof line, result);
        std::printf("%s\n", line);
    }
    // The files are written one after another and the first failure ends the run with 1. Files
    // already written stay, and later ones are not begun.
    if (!save_game_to(options.save)) return 1;
    if (options.record && !write_replay(options.record)) return 1;
    if (options.history_file && !history_write(options.history_file)) return 1;
    if (options.summary) print_summary();
    // The CSV comes last, after the summary, so its outcome is the exit status of the whole run.
    return options.history ? write_history(options.history) : 0;
}
