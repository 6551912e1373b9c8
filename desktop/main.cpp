// starhold [--scale S] [--replay FILE | FILE | LINK]: Escape, logout,
// shutdown or Ctrl+C saves and leaves; a replay is watched, and nothing is saved.
// starhold --link FILE: a replay file's link, on standard output.
// starhold --help | --version: the usage or the version, on standard output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "desktop/scale_choice.h"
#include "game/replay_link.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/replay_view.h"
#include "ui/settings.h"

static const char USAGE[] =
    "usage: starhold [--scale S] [--replay FILE | FILE | LINK]\n"
    "       starhold --link FILE\n"
    "       starhold --help | --version\n"
    "  --scale S      draw everything S times larger (1 to 4), whatever the\n"
    "                 desktop's scale\n"
    "  --replay FILE  watch a replay (a .starhold-replay or game.replay file)\n"
    "  LINK           watch a replay link (the page's address, or any text with\n"
    "                 #r= after it), from the moment its t= gives\n"
    "  --link FILE    print a link to the page that plays the replay in FILE\n"
    "  --help         print this usage\n"
    "  --version      print the game's version\n";

// The values of --scale and of the replay, null without them; false for
// anything it cannot use.
static bool parse_options(int argc, char **argv, const char **scale, const char **replay) {
    *scale = nullptr;
    *replay = nullptr;
    for (int i = 1; i < argc; i++) {
        float unused;
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc &&
            parse_scale(argv[i + 1], &unused)) {
            *scale = argv[++i];
        } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc && !*replay) {
            *replay = argv[++i];
        } else if (argv[i][0] != '-' && !*replay) { // a file manager's file
            *replay = argv[i];
        } else {
            return false;
        }
    }
    return true;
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
    const char *scale, *replay;
    if (!parse_options(argc, argv, &scale, &replay)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Trace lines reach a pipe or a log file as they are printed, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    catch_stop_signals();
    keep_freed_heap();
    if (replay) return watch(replay, scale);
    lock_save_folder();
    static char folder[4096]; // the game plays in the folder its files are in
    if (getcwd(folder, sizeof folder)) resources.save_place = folder;
    startup(FramePacing::display_refresh, desktop_scale(scale));
    identify_window();
    start_kept_frames();
    start_steady_pace();
    start_state_file();
    read_settings_file();
    if (!settings.hint_shown) show_first_start_hint();
    while (main_pass() && !stop_signal_received()) {
        write_state_file();
        keep_settings_file();
        wait_for_next_pass();
    }
    shutdown_game();
    keep_settings_file();
    return 0;
}
