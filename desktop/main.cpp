// starhold [--scale S] [--replay FILE | FILE | LINK | --daily [DATE]]: Escape,
// logout, shutdown or Ctrl+C saves and leaves; a replay is watched, and nothing
// is saved; today's galaxy is played in a folder of its own.
// starhold --link FILE: a replay file's link, on standard output.
// starhold --help | --version: the usage or the version, on standard output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "desktop/scale_choice.h"
#include "game/daily.h"
#include "game/replay_link.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/replay_view.h"
#include "ui/settings.h"

static const char USAGE[] =
    "usage: starhold [--scale S] [--replay FILE | FILE | LINK | --daily [DATE]]\n"
    "       starhold --link FILE\n"
    "       starhold --help | --version\n"
    "  --scale S      draw everything S times larger (1 to 4), whatever the\n"
    "                 desktop's scale\n"
    "  --replay FILE  watch a replay (a .starhold-replay or game.replay file)\n"
    "  LINK           watch a replay link (the page's address, or any text with\n"
    "                 #r= after it), from the moment its t= gives\n"
    "  --daily        play today's galaxy (UTC), the same for everyone, in the\n"
    "                 folder daily/DATE beside the save, which it never touches;\n"
    "                 its result line and link are kept there at the end\n"
    "  --daily DATE   the galaxy of that day (YYYY-MM-DD) instead\n"
    "  --link FILE    print a link to the page that plays the replay in FILE\n"
    "  --help         print this usage\n"
    "  --version      print the game's version\n";

struct Options {
    const char *scale = nullptr;  // --scale's value
    const char *replay = nullptr; // a replay's file or link
    bool daily = false;
    int32_t day = 0; // with daily
};

// False for anything it cannot use.
static bool parse_options(int argc, char **argv, Options *options) {
    for (int i = 1; i < argc; i++) {
        float unused;
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc &&
            parse_scale(argv[i + 1], &unused)) {
            options->scale = argv[++i];
        } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc && !options->replay) {
            options->replay = argv[++i];
        } else if (std::strcmp(argv[i], "--daily") == 0 && !options->daily) {
            options->daily = true;
            options->day = today_utc();
            const char *date = i + 1 < argc && argv[i + 1][0] != '-' ? argv[++i] : nullptr;
            if (date && !read_daily_date(date, std::strlen(date), &options->day)) return false;
        } else if (argv[i][0] != '-' && !options->replay) { // a file manager's file
            options->replay = argv[i];
        } else {
            return false;
        }
    }
    return !(options->daily && options->replay);
}

// A link is never taken for a file's name.
static int watch(const char *replay, const char *scale) {
    open_display(FramePacing::display_refresh, desktop_scale(scale));
    identify_window();
    start_kept_frames();
    read_settings_file(); // the marks, which C changes here too, and the page's address
    const bool opened = names_replay_link(replay, page_address()) ? open_replay_link_view(replay)
                                                                  : open_replay_view(replay);
    if (!opened) {
        close_display();
        return 2;
    }
    start_steady_pace();
    start_state_file();
    while (replay_view_pass() && !stop_signal_received()) {
        write_state_file();
        keep_settings_file();
        wait_for_next_pass();
    }
    close_display();
    return 0;
}

static int print_link(const char *path) {
    read_settings_file(); // the page's address
    char why[512];
    char *link = replay_link_of_file(path, page_address(), why, (int)sizeof why);
    if (!link) {
        std::fprintf(stderr, "%s: no link: %s\n", path, why);
        return 2;
    }
    std::puts(link);
    std::free(link);
    return 0;
}

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--link") == 0) return print_link(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("starhold " STARHOLD_VERSION);
        return 0;
    }
    Options options;
    if (!parse_options(argc, argv, &options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Trace lines reach a pipe or a log file as they are printed, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    catch_stop_signals();
    keep_freed_heap();
    if (options.replay) return watch(options.replay, options.scale);
    if (!options.daily) lock_save_folder();
    open_display(FramePacing::display_refresh, desktop_scale(options.scale));
    identify_window(); // the font and the icon lie in the player's folder, which a daily leaves
    if (options.daily) {
        if (!enter_daily_folder(options.day)) return 1;
        lock_save_folder();
    }
    static char folder[4096]; // the game plays in the folder its files are in
    if (getcwd(folder, sizeof folder)) resources.save_place = folder;
    start_game();
    start_kept_frames();
    start_steady_pace();
    start_state_file();
    read_settings_file();
    if (!settings.hint_shown) show_first_start_hint();
    while (main_pass() && !stop_signal_received()) {
        keep_daily_result();
        write_state_file();
        keep_settings_file();
        wait_for_next_pass();
    }
    shutdown_game();
    keep_settings_file();
    return 0;
}
