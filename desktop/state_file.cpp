// For the end-to-end tests: with STARHOLD_STATE_FILE set, the desktop game
// states in that file what its interface is doing, as the page does through
// Module.screenState, so a test waits for the game's state rather than for a
// colour or a while. Written aside and renamed, so a reader never sees half a
// line, and only when the state changed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "ui/screen_state.h"

static const char *path; // null = not asked for
static char aside[4096]; // path with ".new" appended
static char written[STATE_TEXT_SIZE];

void start_state_file() {
    path = std::getenv("STARHOLD_STATE_FILE");
    if (path && std::snprintf(aside, sizeof aside, "%s.new", path) >= (int)sizeof aside)
        path = nullptr;
}

void write_state_file() {
    if (!path) return;
    char now[sizeof written];
    now[0] = '{';
    const int body = describe_screen_state(now + 1, (int)sizeof now - 3);
    std::snprintf(now + 1 + body, sizeof now - (size_t)(1 + body), "}\n");
    if (std::strcmp(now, written) == 0) return;
    std::FILE *file = std::fopen(aside, "w");
    if (!file) return;
    const bool whole = std::fputs(now, file) >= 0;
    if (std::fclose(file) == 0 && whole && std::rename(aside, path) == 0) std::strcpy(written, now);
}
