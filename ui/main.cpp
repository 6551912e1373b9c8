// starhold [--scale S]: Escape, logout, shutdown or Ctrl+C saves and leaves.
#include <cstdio>
#include <cstring>

#include "ui/desktop.h"
#include "ui/scale_choice.h"
#include "ui/screens.h"

static const char USAGE[] = "usage: starhold [--scale S]\n"
                            "  --scale S  draw everything S times larger (1 to 4), whatever the\n"
                            "             desktop's scale\n";

// The value of --scale, or null without one; false for anything it cannot use.
static bool parse_options(int argc, char **argv, const char **scale) {
    *scale = nullptr;
    for (int i = 1; i < argc; i++) {
        float unused;
        if (std::strcmp(argv[i], "--scale") != 0 || i + 1 == argc ||
            !parse_scale(argv[i + 1], &unused))
            return false;
        *scale = argv[++i];
    }
    return true;
}

int main(int argc, char **argv) {
    const char *scale;
    if (!parse_options(argc, argv, &scale)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    lock_save_folder();
    startup(FramePacing::display_refresh, desktop_scale(scale));
    start_steady_pace();
    start_state_file();
    read_settings_file();
    while (main_pass()) {
        write_state_file();
        keep_settings_file();
        wait_for_next_pass();
    }
    shutdown_game();
    keep_settings_file();
    return 0;
}
